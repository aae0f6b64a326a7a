#include "platform/render/SkyDome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Terrain.h"

namespace platform {
namespace {

// Far patches stand on every other sample: the ground near a point may reach a sample
// further out than the cell under it.
constexpr int kSampleMargin = Terrain::kFarStep;

// How far the view's corner rays lean per metre ahead: across (x) and up (y).
glm::vec2 CornerSlopes(const Camera& camera) {
    const float up = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {up * camera.aspect(), up};
}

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

struct DomeMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
};

// A unit sphere in rings of 11.25° from pole to pole, 2.8° apart for the 22.5° below the
// horizon, so the dome can be cut close under the ground's edge.
DomeMesh Dome() {
    constexpr int kSectors = 32;
    constexpr int kRings = kSectors / 2;
    std::vector<float> steps;
    for (int j = 0; j <= kRings; ++j) {
        steps.push_back(float(j));
        if (j == kRings / 2 - 2 || j == kRings / 2 - 1) {
            steps.insert(steps.end(), {float(j) + 0.25f, float(j) + 0.5f, float(j) + 0.75f});
        }
    }
    DomeMesh dome;
    for (const float step : steps) {
        const float latitude = glm::pi<float>() * (step / float(kRings) - 0.5f);
        for (int i = 0; i <= kSectors; ++i) {
            const float angle = glm::two_pi<float>() * float(i) / float(kSectors);
            dome.vertices.push_back(glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) *
                                        std::cos(latitude) +
                                    glm::vec3(0.0f, std::sin(latitude), 0.0f));
        }
    }
    const auto add = [&dome](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 facing =
            glm::cross(dome.vertices[b] - dome.vertices[a], dome.vertices[c] - dome.vertices[a]);
        if (facing != glm::vec3(0.0f)) {  // not at a pole
            dome.triangles.insert(dome.triangles.end(), {a, b, c});
        }
    };
    constexpr uint32_t kStride = kSectors + 1;
    for (uint32_t ring = 0; ring + 1 < steps.size(); ++ring) {
        for (uint32_t i = 0; i < uint32_t(kSectors); ++i) {
            const uint32_t a = ring * kStride + i, b = a + kStride;
            add(a, a + 1, b + 1);
            add(a, b + 1, b);
        }
    }
    return dome;
}

// How far a ray from local (x, z) may run over the ground, heading along any of the view's
// headings, before it leaves the terrain's `size`.
float ReachInView(const Camera& camera, glm::vec3 local, glm::vec3 size) {
    const auto exit = [&](glm::vec2 heading) {
        const float acrossX = heading.x > 0.0f   ? (size.x - local.x) / heading.x
                              : heading.x < 0.0f ? -local.x / heading.x
                                                 : std::numeric_limits<float>::infinity();
        const float acrossZ = heading.y > 0.0f   ? (size.z - local.z) / heading.y
                              : heading.y < 0.0f ? -local.z / heading.y
                                                 : std::numeric_limits<float>::infinity();
        return std::min(acrossX, acrossZ);
    };
    const float anyHeading = std::min({local.x, size.x - local.x, local.z, size.z - local.z});
    // The view's headings are the wedge between its corner rays' (unless it takes in the
    // straight-down or straight-up ray, or spans half the compass).
    const Transform& eye = camera.transform();
    const glm::vec2 slopes = CornerSlopes(camera);
    std::array<glm::vec2, 4> corners;
    glm::vec2 middle(0.0f);
    for (int c = 0; c < 4; ++c) {
        const glm::vec3 ray = eye.forward() + eye.right() * (c % 2 == 0 ? -slopes.x : slopes.x) +
                              eye.up() * (c < 2 ? -slopes.y : slopes.y);
        corners[size_t(c)] = glm::vec2(ray.x, ray.z);
        if (glm::length(corners[size_t(c)]) < 1e-3f) {
            return anyHeading;
        }
        middle += glm::normalize(corners[size_t(c)]);
    }
    if (glm::length(middle) < 1e-3f) {
        return anyHeading;
    }
    middle = glm::normalize(middle);
    const auto turn = [middle](glm::vec2 v) {
        return std::atan2(middle.x * v.y - middle.y * v.x, glm::dot(middle, v));
    };
    float low = 0.0f, high = 0.0f;
    for (const glm::vec2 corner : corners) {
        low = std::min(low, turn(corner));
        high = std::max(high, turn(corner));
    }
    if (low <= -glm::half_pi<float>() || high >= glm::half_pi<float>()) {
        return anyHeading;
    }
    // Along a wedge of headings the way out is shortest at its sides or heading straight at
    // a side of the terrain.
    float reach = std::numeric_limits<float>::infinity();
    for (const glm::vec2 corner : corners) {
        reach = std::min(reach, exit(glm::normalize(corner)));
    }
    for (const glm::vec2 axis :
         {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        const float a = turn(axis);
        if (a > low && a < high) {
            reach = std::min(reach, exit(axis));
        }
    }
    return reach;
}

// The lowest ground within `reach` of local (x, z) across, from the patches' boxes.
float LowestNear(Terrain& terrain, glm::vec3 localEye, glm::vec3 corner, float reach) {
    float lowest = terrain.bounds().max().y - corner.y;
    for (size_t part = 0; part < terrain.partCount(); ++part) {
        const Bounds box = terrain.partBounds(part);
        const glm::vec3 low = box.min() - corner, high = box.max() - corner;
        if (high.x >= localEye.x - reach && low.x <= localEye.x + reach &&
            high.z >= localEye.z - reach && low.z <= localEye.z + reach) {
            lowest = std::min(lowest, low.y);
        }
    }
    return lowest;
}

}  // namespace

SkyDome::SkyDome() {
    const DomeMesh dome = Dome();
    std::vector<std::pair<float, size_t>> byTop;
    for (size_t t = 0; t + 2 < dome.triangles.size(); t += 3) {
        const float top =
            std::max({dome.vertices[dome.triangles[t]].y, dome.vertices[dome.triangles[t + 1]].y,
                      dome.vertices[dome.triangles[t + 2]].y});
        byTop.emplace_back(top, t);
    }
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<uint32_t> ordered;
    for (const auto& [top, first] : byTop) {
        ordered.insert(ordered.end(), dome.triangles.begin() + std::ptrdiff_t(first),
                       dome.triangles.begin() + std::ptrdiff_t(first) + 3);
        tops_.push_back(top);
    }
    mesh_ = std::make_shared<Mesh>("Sky Dome");
    mesh_->SetVertices(dome.vertices);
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
    const float inside = std::min({local.x, size.x - local.x, local.z, size.z - local.z});
    if (data.resolution() < 2 || inside <= 0.0f) {
        return -1.0f;
    }
    // Ground within `reach` of the eye could be cut open by the near plane (the view's
    // corners reach furthest): it must lie at least that far below.
    const glm::vec2 slopes = CornerSlopes(camera);
    const float reach = camera.nearClipPlane * std::sqrt(1.0f + glm::dot(slopes, slopes));
    if (local.y - HighestNear(data, local, reach) < reach) {
        return -1.0f;
    }
    // A ray falling below the lowest ground within its reach before it leaves the terrain or
    // passes the far plane has met the ground on the way, from above.
    const float range = std::min(ReachInView(camera, local, size), camera.farClipPlane);
    const float drop = local.y - LowestNear(terrain, local, glm::vec3(toWorld[3]), range);
    return drop < range ? -drop / range : -1.0f;
}

}  // namespace platform
