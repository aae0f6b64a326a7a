#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"

namespace platform {

// Triangle geometry kept in memory, shared by renderers and mesh colliders. Whoever draws or
// collides with it rebuilds its own copy when `revision` changes, so writing the vertices
// back every few frames (deforming mud and water) costs one upload.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    // Three vertex indices per triangle, clockwise seen from the front side.
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }
    uint64_t revision() const { return revision_; }

    // Each setter marks the mesh changed. Normals, UVs and colours are optional: empty or one
    // per vertex.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUV(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> colors);
    // Indices out of range are dropped with the triangle that holds them.
    void SetTriangles(std::vector<uint32_t> triangles);

    // Moves one vertex without touching the bounds: for editors that change a few vertices
    // of a large mesh and keep the bounds themselves.
    void SetVertex(size_t index, glm::vec3 position);
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    void RecalculateBounds();
    void RecalculateNormals();
    // Smooth normals of `vertices` from the triangles around each one.
    static std::vector<glm::vec3> NormalsOf(const std::vector<glm::vec3>& vertices,
                                            const std::vector<uint32_t>& triangles);

private:
    void Changed() { ++revision_; }

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t revision_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
