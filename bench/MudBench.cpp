/*
 * Times single mud requests on a flat mesh, with a VertexScan as the editer's search or with the
 * one it has by default. Both benchmarks share Request, which builds the scene afresh and keeps
 * only the wheel's move and ApplyMud in the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ground/VertexEditer.h"
#include "ground/VertexScan.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

// A square mud patch of side × side vertices 0.2 m apart.
platform::MeshPtr Patch(int side) {
    std::vector<glm::vec3> vertices;
    vertices.reserve(size_t(side) * size_t(side));
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            vertices.emplace_back(0.2f * x, 0.0f, 0.2f * z);
        }
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

// One mud request per iteration from a wheel driving a slow circle over the patch.
void Request(benchmark::State& state, bool reference) {
    platform::SceneManager::Reset();
    platform::Scene& scene = platform::SceneManager::ActiveScene();
    const int side = int(state.range(0));
    platform::GameObject& mud = scene.CreateObject("Mud");
    mud.AddComponent<platform::MeshFilter>().SetSharedMesh(Patch(side));
    auto& editer = mud.AddComponent<mudtruck::VertexEditer>();
    if (reference) {
        editer.UseSearch(std::make_unique<mudtruck::VertexScan>());
    }
    // No engine runs frames here, so Start is called by hand, once the mesh and the search are in
    // place.
    editer.Start();
    platform::Transform& wheel = scene.CreateObject("Wheel").transform();
    // Half the patch's width: for 64 vertices a side it is 6.4 m, and the circle's radius of 3.84
    // m keeps the wheel between 2.56 and 10.24 m, well inside the edges.
    const float middle = 0.1f * float(side);
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        const glm::vec3 position(middle + 0.6f * middle * std::cos(angle), 0.45f,
                                 middle + 0.6f * middle * std::sin(angle));
        // The yaw of minus the angle points the wheel's z axis along the circle's tangent.
        wheel.SetPositionAndRotation(position, platform::Euler(0.0f, -glm::degrees(angle), 0.0f));
        editer.ApplyMud(wheel, 40.0f, 0.3f, 0.5f);
    }
    state.counters["vertices"] = double(side) * side;
    platform::SceneManager::Reset();
}

void BM_MudRequestScan(benchmark::State& state) {
    Request(state, true);
}

void BM_MudRequestIndexed(benchmark::State& state) {
    Request(state, false);
}

}  // namespace

BENCHMARK(BM_MudRequestScan)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MudRequestIndexed)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
