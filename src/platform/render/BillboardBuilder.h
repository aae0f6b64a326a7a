#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace platform {

class LineRenderer;
class ParticleSystem;

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

// Camera-facing geometry for lines and particles, rebuilt for every camera that draws them.
class BillboardBuilder {
public:
    // `eye` is the camera's position, `right` and `up` its world axes.
    BillboardBuilder(glm::vec3 eye, glm::vec3 right, glm::vec3 up)
        : eye_(eye), right_(right), up_(up) {}

    // One square per particle, the farthest first so blending layers them correctly.
    void AddParticles(const ParticleSystem& system);
    // One band per segment, turned about the segment towards the camera.
    void AddLine(const LineRenderer& line);

    const std::vector<BillboardVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    void AddQuad(const glm::vec3 (&corners)[4], glm::vec4 colour);

    glm::vec3 eye_, right_, up_;
    std::vector<BillboardVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace platform
