#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/graphics/Mesh.h"

namespace platform {

// Collects vertices and triangles for the mesh generators. Triangles are given with the
// direction their front should face and are wound to suit (clockwise seen from the front).
class MeshBuilder {
public:
    uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
    // Corners in order round the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 outward);
    uint32_t vertexCount() const { return uint32_t(positions_.size()); }

    MeshPtr Build(std::string name) const;

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<uint32_t> triangles_;
};

}  // namespace platform
