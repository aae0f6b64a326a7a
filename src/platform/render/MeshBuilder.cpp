#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>

namespace platform {

uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return uint32_t(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    // (b - a) × (c - a) points out of a clockwise front face in this left-handed frame.
    const glm::vec3 facing =
        glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (facing == glm::vec3(0.0f)) {
        return;  // the pole of a sphere: a point, not a triangle
    }
    if (glm::dot(facing, outward) < 0.0f) {
        std::swap(b, c);
    }
    triangles_.insert(triangles_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 outward) {
    AddTriangle(a, b, c, outward);
    AddTriangle(a, c, d, outward);
}

MeshPtr MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uvs_);
    mesh->SetTriangles(triangles_);
    return mesh;
}

}  // namespace platform
