#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ground/VertexEditer.h"
#include "ground/VertexScan.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::VertexEditer;
using platform::GameObject;

// A grid of `columns` × `rows` vertices `spacing` apart at local height 0, optionally with
// each vertex of the middle column doubled as along a texture seam.
platform::MeshPtr Grid(int columns, int rows, float spacing, bool seam, float jitter = 0.0f) {
    std::vector<glm::vec3> vertices;
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            const glm::vec2 shake = jitter * glm::vec2(platform::Random::Range(-1.0f, 1.0f),
                                                       platform::Random::Range(-1.0f, 1.0f));
            vertices.emplace_back(x * spacing + shake.x, jitter * platform::Random::Value(),
                                  z * spacing + shake.y);
            if (seam && x == columns / 2) {
                vertices.push_back(vertices.back());
            }
        }
    }
    auto mesh = std::make_shared<platform::Mesh>("mud");
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

class VertexEditerTest : public EngineTestBase {
protected:
    VertexEditer& AddMud(const platform::MeshPtr& mesh, bool reference = false) {
        GameObject& mud = scene().CreateObject("Mud");
        mud.SetTag("Wheel");
        mud.AddComponent<platform::MeshFilter>().SetSharedMesh(
            std::make_shared<platform::Mesh>(*mesh));
        auto& editer = mud.AddComponent<VertexEditer>();
        if (reference) {
            editer.UseSearch(std::make_unique<mudtruck::VertexScan>());
        }
        editer.Start();
        return editer;
    }
    platform::Transform& Wheel(glm::vec3 position, float heading = 0.0f) {
        GameObject& wheel = scene().CreateObject("Wheel");
        wheel.transform().SetPositionAndRotation(position, platform::Euler(0.0f, heading, 0.0f));
        return wheel.transform();
    }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
};

TEST_F(VertexEditerTest, PressesTheNearestVertexOnceAndRaisesOnlyAhead) {
    VertexEditer& mud = AddMud(Grid(9, 9, 0.25f, false));
    platform::Transform& wheel = Wheel({1.0f, 0.5f, 1.0f});  // above vertex (4, 4), facing +z
    mud.ApplyMud(wheel, 40.0f, 0.3f, 0.5f);
    const int centre = 4 * 9 + 4;
    EXPECT_EQ(mud.currentVertex, centre);
    EXPECT_FLOAT_EQ(mud.vertices[centre].y, 0.0f);  // tyre bottom: 0.5 - 0.5
    // Ahead (z > 1) and within 1 m: raised towards the tyre top (1.0) by 1 - d.
    EXPECT_FLOAT_EQ(mud.vertices[5 * 9 + 4].y, 0.75f);
    EXPECT_FLOAT_EQ(mud.vertices[6 * 9 + 5].y, 1.0f - std::sqrt(0.3125f));
    EXPECT_FLOAT_EQ(mud.vertices[3 * 9 + 4].y, 0.0f);  // behind
    EXPECT_FLOAT_EQ(mud.vertices[4 * 9 + 5].y, 0.0f);  // beside: (w - p)·f = 0
    EXPECT_FLOAT_EQ(mud.vertices[8 * 9 + 4].y, 0.0f);  // 1 m away: d < 1 fails

    // Pressed 0.3 below its start, the vertex is left alone by later requests.
    wheel.SetPosition({1.0f, 0.2f, 1.0f});
    mud.ApplyMud(wheel, 40.0f, 0.3f, 0.5f);
    EXPECT_FLOAT_EQ(mud.vertices[centre].y, -0.3f);
    wheel.SetPosition({1.0f, -0.5f, 1.0f});
    mud.ApplyMud(wheel, 40.0f, 0.3f, 0.5f);
    EXPECT_FLOAT_EQ(mud.vertices[centre].y, -0.3f);
    EXPECT_EQ(mud.myMesh->vertices()[size_t(centre)].y, -0.3f);
    EXPECT_FLOAT_EQ(mud.myMesh->bounds().min().y, -0.3f);
}

TEST_F(VertexEditerTest, RaisedVerticesStopRisingAtTheLimitButOneRaiseMayOvershootIt) {
    VertexEditer& mud = AddMud(Grid(9, 9, 0.25f, false));
    platform::Transform& wheel = Wheel({1.0f, 0.5f, 1.0f});
    mud.ApplyMud(wheel, 40.0f, 0.3f, 0.5f);
    const int high = 5 * 9 + 4;  // raised to 0.75 by one request, beyond the 0.65 limit
    const int low = 6 * 9 + 4;   // raised to 0.5
    ASSERT_FLOAT_EQ(mud.vertices[high].y, 0.75f);
    ASSERT_FLOAT_EQ(mud.vertices[low].y, 0.5f);
    // A small wheel just behind the centre: both are ahead and in reach, only `low` moves.
    wheel.SetPosition({1.0f, 0.0f, 0.95f});
    mud.ApplyMud(wheel, 40.0f, 0.3f, 0.1f);
    EXPECT_EQ(mud.currentVertex, 4 * 9 + 4);
    EXPECT_FLOAT_EQ(mud.vertices[high].y, 0.75f);
    EXPECT_FLOAT_EQ(mud.vertices[low].y, (1.0f - std::sqrt(0.36f + 0.25f)) * 0.1f);
}

TEST_F(VertexEditerTest, SeamDuplicatesArePressedTogetherInIndexOrder) {
    VertexEditer& mud = AddMud(Grid(5, 5, 0.25f, true));
    // Vertex (2, 2) sits in the doubled column: indices 2*6 + 2 and 2*6 + 3.
    mud.ApplyMud(Wheel({0.5f, 0.4f, 0.5f}), 0.0f, 0.3f, 0.5f);
    EXPECT_EQ(mud.currentVertex, 2 * 6 + 3);
    EXPECT_FLOAT_EQ(mud.vertices[2 * 6 + 2].y, -0.1f);
    EXPECT_FLOAT_EQ(mud.vertices[2 * 6 + 3].y, -0.1f);
}

// The indexed search must give the plain scan's mesh bit for bit: random meshes, random
// transforms, random wheel paths (and wheels far off the mesh).
TEST_F(VertexEditerTest, IndexedSearchMatchesThePlainScanExactly) {
    int requests = 0;
    for (int trial = 0; trial < 8; ++trial) {
        platform::Random::Seed(uint64_t(trial) + 1);
        const auto mesh = Grid(16 + trial * 2, 14, 0.2f, trial % 2 == 0, 0.05f);
        VertexEditer& fast = AddMud(mesh);
        VertexEditer& plain = AddMud(mesh, true);
        for (VertexEditer* mud : {&fast, &plain}) {
            mud->transform().SetPositionAndRotation({trial * 100.0f - 300.0f, 2.0f * trial, 50.0f},
                                                    platform::Euler(0.0f, 37.0f * trial, 0.0f));
            mud->transform().SetLocalScale({1.0f + 0.1f * trial, 1.0f, 1.0f - 0.05f * trial});
            mud->Start();
        }
        glm::vec3 local(1.0f, 0.3f, 1.0f);
        float heading = 0.0f;
        platform::Transform& wheel = Wheel({});
        for (int step = 0; step < 1250; ++step, ++requests) {
            heading += platform::Random::Range(-20.0f, 20.0f);
            local += 0.15f * glm::vec3(std::sin(glm::radians(heading)), 0.0f,
                                       std::cos(glm::radians(heading)));
            local.y = platform::Random::Range(-0.4f, step % 97 == 0 ? 30.0f : 0.8f);
            if (step % 211 == 0) {
                local.x += 40.0f;  // a wheel that left the mud keeps sending requests
            }
            wheel.SetPositionAndRotation(fast.transform().TransformPoint(local),
                                         platform::Euler(0.0f, heading + 37.0f * trial, 0.0f));
            const float radius = platform::Random::Range(0.35f, 0.6f);
            fast.ApplyMud(wheel, 40.0f, 0.3f, radius);
            plain.ApplyMud(wheel, 40.0f, 0.3f, radius);
            ASSERT_EQ(fast.currentVertex, plain.currentVertex)
                << "trial " << trial << " step " << step;
        }
        ASSERT_EQ(std::memcmp(fast.vertices.data(), plain.vertices.data(),
                              fast.vertices.size() * sizeof(glm::vec3)),
                  0)
            << "trial " << trial;
        EXPECT_EQ(fast.myMesh->vertices(), plain.vertices);
        EXPECT_EQ(fast.myMesh->bounds().min(), plain.myMesh->bounds().min());
        EXPECT_EQ(fast.myMesh->bounds().max(), plain.myMesh->bounds().max());
    }
    EXPECT_GE(requests, 10000);
}

}  // namespace
