#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/graphics/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace mudtruck {

// Solid shapes added into one mesh, in the truck's own metres (x right, y up, z forward).
// Every shape is closed, so thin ones (walls, glass) are seen from both sides.
class TruckShapes {
public:
    // An upright box from corner `low` to corner `high`.
    void Box(glm::vec3 low, glm::vec3 high);
    // A round bar of `radius` from `from` to `to`, `sides` faces round it.
    void Bar(glm::vec3 from, glm::vec3 to, float radius, int sides = 8);
    // A ring round `centre` facing along `axis`: `radius` to the middle of its tube.
    void Ring(glm::vec3 centre, glm::vec3 axis, float radius, float tube, int segments = 20);
    // A curved strip over a wheel: part of a cylinder along x from `x0` to `x1` round the
    // axle at height `y`, length position `z`, from `fromDegrees` to `toDegrees` (0 ahead,
    // 90 on top), `thickness` thick outward of `radius`.
    void Arch(float x0, float x1, float y, float z, float radius, float thickness,
              float fromDegrees, float toDegrees, int segments = 10);
    // A roof over x in ±halfWidth and z from z0 to z1: flat on top at `top`, its sides
    // rounding down with `radius` to `eaves`, a flat ceiling at `eaves` underneath.
    void RoundedRoof(float halfWidth, float eaves, float top, float radius, float z0, float z1,
                     int segments = 6);
    // A tyre round the x axis through `centre`: `radius` to the top of its tread, `width`
    // across, `lugs` chevron lugs `tread` deep round it with open gaps between them, so the
    // tread shows in the outline. UVs: u across (0..1), v round (0..1).
    void Tyre(glm::vec3 centre, float radius, float width, float tread, int lugs = 18);

    platform::MeshPtr Build(std::string name) const { return builder_.Build(std::move(name)); }

private:
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
    // The same with the corners' own UVs.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec3 outward);
    void TyreCarcass(glm::vec3 centre, float radius, float width, int sides);

    platform::MeshBuilder builder_;
};

}  // namespace mudtruck
