#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Fields.h"

namespace mudtruck {

// A rectangle of ground, in metres (x, z) from a terrain's corner, whose height runs evenly
// from `startHeight` at its near edge (the lower z) to `endHeight` at its far edge: level
// ground, a slope or a pit floor. Heights are metres above the terrain's object.
struct TerrainRamp {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float startHeight = 0.0f;
    float endHeight = 0.0f;

    void Visit(platform::FieldVisitor& v) { FIELDS(v, from, to, startHeight, endHeight); }
};

}  // namespace mudtruck
