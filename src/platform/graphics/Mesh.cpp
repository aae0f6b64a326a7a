/*
 * Stores the geometry arrays of a mesh and derives bounds and smooth normals from them. The array
 * setters, SetVertex and RecalculateNormals raise the revision, which tells holders of a copy to
 * rebuild it. Vertices have to be set before triangles, because indices are tested against the
 * vertices present at that moment.
 */
#include "platform/graphics/Mesh.h"

#include <glm/geometric.hpp>
#include <utility>

namespace platform {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    Changed();
}

// A trailing incomplete triangle is cut off first. With 4 vertices, {0,1,2, 2,3,4, 1} shrinks to
// six indices, then loses the second triangle because 4 is out of range, leaving {0,1,2}.
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles.resize(triangles.size() / 3 * 3);
    std::vector<uint32_t> kept;
    kept.reserve(triangles.size());
    const size_t count = vertices_.size();
    for (size_t i = 0; i < triangles.size(); i += 3) {
        if (triangles[i] < count && triangles[i + 1] < count && triangles[i + 2] < count) {
            kept.insert(kept.end(), triangles.begin() + long(i), triangles.begin() + long(i) + 3);
        }
    }
    triangles_ = std::move(kept);
    RecalculateBounds();
    Changed();
}

void Mesh::SetVertex(size_t index, glm::vec3 position) {
    if (index < vertices_.size()) {
        vertices_[index] = position;
        Changed();
    }
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    glm::vec3 low = vertices_.front();
    glm::vec3 high = low;
    for (const glm::vec3& v : vertices_) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    normals_ = NormalsOf(vertices_, triangles_);
    Changed();
}

// Indices are not tested here, so they must all be below the vertex count. The cross products are
// summed unnormalised: their length is twice the triangle's area, so larger triangles weigh more.
std::vector<glm::vec3> Mesh::NormalsOf(const std::vector<glm::vec3>& vertices,
                                       const std::vector<uint32_t>& triangles) {
    std::vector<glm::vec3> normals(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Clockwise front faces in a left-handed frame: (b - a) × (c - a) points out.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex in no triangle, or whose sums cancel out, gets straight up instead of a
        // division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return normals;
}

}  // namespace platform
