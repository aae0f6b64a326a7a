#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Bounds.h"

namespace mudtruck {

// The world point of a mesh vertex without its height: x and z of a deformable mesh never
// change, so this part can be kept per vertex.
inline glm::vec3 FlatToWorld(const glm::mat4& localToWorld, glm::vec3 local) {
    return glm::vec3(localToWorld[0]) * local.x + glm::vec3(localToWorld[2]) * local.z +
           glm::vec3(localToWorld[3]);
}

// Always the flat part first, then the height: every search computes the very same bits.
inline glm::vec3 ToWorld(const glm::mat4& localToWorld, glm::vec3 local) {
    return FlatToWorld(localToWorld, local) + glm::vec3(localToWorld[1]) * local.y;
}

inline float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Finds vertices of a deformable mesh for the mud editor. The mesh's vertices keep their
// local x and z for good and only change height, which is what lets an index be built once.
// Every implementation gives exactly the same answers as the plain scan (`VertexScan`).
class VertexSearch {
public:
    virtual ~VertexSearch() = default;

    // The vertex whose world position is nearest to `worldPoint` (squared distances of
    // `ToWorld` points; the lowest index on ties); -1 for an empty mesh.
    virtual int Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                        glm::vec3 worldPoint) = 0;
    // Every vertex that may lie closer than `radius` (local units) to `localPoint`, in no
    // particular order; callers apply the exact test. May hold more than those.
    virtual void Candidates(const std::vector<glm::vec3>& vertices, glm::vec3 localPoint,
                            float radius, std::vector<int>& out) const = 0;
    // Vertex `index` changed its height.
    virtual void Moved(const std::vector<glm::vec3>& vertices, int index) = 0;
    // World position of vertex `index` (as ToWorld), for the transform of the last Nearest.
    virtual glm::vec3 World(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                            int index) {
        return ToWorld(localToWorld, vertices[size_t(index)]);
    }
    // The box around all vertices, in local coordinates.
    virtual platform::Bounds LocalBounds(const std::vector<glm::vec3>& vertices) = 0;
};

}  // namespace mudtruck
