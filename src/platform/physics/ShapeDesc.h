#pragma once

#include <glm/vec3.hpp>
#include <memory>

namespace platform {

class Mesh;
class TerrainData;

// The geometry a collider asks the world for, in its object's local space before scale.
// The world rebuilds a collider's shape whenever its ShapeDesc (or its object's scale) changes.
struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, TriangleMesh, ConvexMesh, Terrain };

    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    // Box: full size. Sphere: radius in x. Capsule: radius in x, total height in y.
    glm::vec3 size{0.0f};
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const TerrainData> terrain;
    uint64_t revision = 0;  // of the mesh or terrain data

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

}  // namespace platform
