#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/TerrainData.h"

namespace platform {

// Meshes built in code, centred on the origin, with normals and UVs. Round shapes stand on
// the Y axis; `segments` is the number of sides around it.
class MeshGenerator {
public:
    static MeshPtr Box(glm::vec3 size);
    static MeshPtr Sphere(float diameter, int segments);
    static MeshPtr Cylinder(float diameter, float height, int segments);
    static MeshPtr Cone(float diameter, float height, int segments);
    // `height` is the whole length, caps included; never less than the diameter.
    static MeshPtr Capsule(float diameter, float height, int segments);
    // An arrow head lying in the XZ plane, pointing along +Z, `size.y` thick: two arms
    // spreading `size.x` wide over `size.z` of length. Flat-shaded.
    static MeshPtr Chevron(glm::vec3 size);
    // A flat grid in the XZ plane facing up, `subdivisions` cells along each side.
    static MeshPtr Plane(glm::vec2 size, int subdivisions);
    // One vertex per height sample; the mesh's origin is the terrain's corner.
    static MeshPtr Terrain(const TerrainData& data);
    // The samples from `first` to `first + cells` (inclusive) of a terrain only.
    static MeshPtr TerrainPatch(const TerrainData& data, glm::ivec2 first, glm::ivec2 cells);
    // The same patch from every `step`-th sample (when `step` divides its cells; every sample
    // otherwise), for far away, with a skirt `skirt` metres deep round its edges that hides the
    // gaps along a finer neighbour.
    static MeshPtr TerrainPatchCoarse(const TerrainData& data, glm::ivec2 first, glm::ivec2 cells,
                                      int step, float skirt);

    // By scene-file name: "box", "sphere", "cylinder", "cone", "capsule", "chevron", "plane"
    // (x and z of `size`, `segments` cells). Round shapes take their diameter from size.x and
    // height from size.y. nullptr for an unknown name.
    static MeshPtr FromShape(std::string_view shape, glm::vec3 size, int segments);
};

}  // namespace platform
