/*
 * Turns particles and line segments into quads appended to one shared vertex and index list, so
 * several systems and lines can be gathered before it is read. Particles reuse the camera's axes,
 * while each line segment works out its own side from the eye. Depth sorting covers a single
 * AddParticles call; separate calls stay in call order.
 */
#include "platform/render/BillboardBuilder.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <numeric>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

void BillboardBuilder::AddQuad(const glm::vec3 (&corners)[4], glm::vec4 colour) {
    static constexpr glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Taken before the corners go in, as indices are absolute: with 8 vertices present the
    // triangles are 8, 9, 10 and 8, 10, 11.
    const auto first = uint32_t(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i], kUv[i], colour});
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void BillboardBuilder::AddParticles(const ParticleSystem& system) {
    const std::vector<glm::vec3> world = system.WorldPositions();
    const auto& particles = system.particles();
    std::vector<size_t> order(world.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<float> depth(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        const glm::vec3 offset = world[i] - eye_;
        depth[i] = glm::dot(offset, offset);
    }
    // Squared distances sort like distances; ties keep the system's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    for (size_t i : order) {
        const float half = system.SizeOf(particles[i]) * 0.5f;
        const glm::vec3 r = right_ * half, u = up_ * half, c = world[i];
        AddQuad({c - r - u, c + r - u, c + r + u, c - r + u}, system.ColorOf(particles[i]));
    }
}

void BillboardBuilder::AddLine(const LineRenderer& line) {
    const std::vector<glm::vec3> points = line.WorldPoints();
    const float half = line.width * 0.5f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 a = points[i], b = points[i + 1];
        const glm::vec3 along = b - a;
        const glm::vec3 side = glm::cross(along, eye_ - (a + b) * 0.5f);
        const float length = glm::length(side);
        // A zero-length segment, or one pointing straight at the eye, has no side to divide by.
        if (glm::dot(along, along) < 1e-12f || length < 1e-12f) {
            continue;
        }
        const glm::vec3 offset = side / length * half;
        AddQuad({a - offset, b - offset, b + offset, a + offset}, line.color);
    }
}

}  // namespace platform
