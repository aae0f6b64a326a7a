#include "platform/render/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/Terrain.h"

namespace platform {
namespace {

// Far patches stand on every other sample: the ground near a point may reach a sample
// further out than the cell under it.
constexpr int kSampleMargin = Terrain::kFarStep;

bool Unturned(const glm::mat4& toWorld) {
    const glm::mat3 turn(toWorld);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (std::abs(turn[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-5f) {
                return false;
            }
        }
    }
    return true;
}

// The highest sample within `radius` of a local point (x, z), in local metres.
float HighestNear(const TerrainData& data, glm::vec3 local, float radius) {
    const int last = data.resolution() - 1;
    const glm::vec3 size = data.size();
    const auto index = [last](float at, float extent) { return at / extent * float(last); };
    const int i0 = std::max(int(std::floor(index(local.x - radius, size.x))) - kSampleMargin, 0);
    const int i1 = std::min(int(std::ceil(index(local.x + radius, size.x))) + kSampleMargin, last);
    const int j0 = std::max(int(std::floor(index(local.z - radius, size.z))) - kSampleMargin, 0);
    const int j1 = std::min(int(std::ceil(index(local.z + radius, size.z))) + kSampleMargin, last);
    float highest = 0.0f;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            highest = std::max(highest, data.GetHeightSample(i, j));
        }
    }
    return highest * size.y;
}

}  // namespace

SkyDome::SkyDome() {
    const MeshPtr sphere = MeshGenerator::Sphere(2.0f, 32);
    const std::vector<glm::vec3>& vertices = sphere->vertices();
    const std::vector<uint32_t>& triangles = sphere->triangles();
    std::vector<std::pair<float, size_t>> byTop;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const float top = std::max(
            {vertices[triangles[t]].y, vertices[triangles[t + 1]].y, vertices[triangles[t + 2]].y});
        byTop.emplace_back(top, t);
    }
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<uint32_t> ordered;
    for (const auto& [top, first] : byTop) {
        ordered.insert(ordered.end(), triangles.begin() + std::ptrdiff_t(first),
                       triangles.begin() + std::ptrdiff_t(first) + 3);
        tops_.push_back(top);
    }
    mesh_ = std::make_shared<Mesh>("Sky Dome");
    mesh_->SetVertices(vertices);
    mesh_->SetTriangles(std::move(ordered));
}

size_t SkyDome::IndicesAbove(float floor) const {
    const auto end = std::partition_point(tops_.begin(), tops_.end(),
                                          [floor](float top) { return top > floor; });
    return size_t(end - tops_.begin()) * 3;
}

float SkyDome::Floor(Terrain& terrain, const Camera& camera) {
    const glm::mat4 toWorld = terrain.transform().localToWorldMatrix();
    if (!Unturned(toWorld)) {
        return -1.0f;
    }
    const TerrainData& data = *terrain.terrainData();
    const glm::vec3 local = camera.transform().position() - glm::vec3(toWorld[3]);
    const glm::vec3 size = data.size();
    const float edge = std::min({local.x, size.x - local.x, local.z, size.z - local.z});
    if (data.resolution() < 2 || edge <= 0.0f) {
        return -1.0f;
    }
    // Ground within `reach` of the eye could be cut open by the near plane (the view's
    // corners reach furthest): it must lie at least that far below.
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * camera.aspect();
    const float reach = camera.nearClipPlane * std::sqrt(1.0f + tanX * tanX + tanY * tanY);
    if (local.y - HighestNear(data, local, reach) < reach) {
        return -1.0f;
    }
    // A ray falling below the lowest ground before it leaves the terrain or passes the far
    // plane has met the ground on the way, from above.
    const float drop = local.y - (terrain.bounds().min().y - toWorld[3].y);
    const float range = std::min(edge, camera.farClipPlane);
    return drop < range ? -drop / range : -1.0f;
}

}  // namespace platform
