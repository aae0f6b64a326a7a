#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Fields.h"

namespace mudtruck {

// A rectangle of one texture layer on a terrain, in metres (x, z) from the terrain's corner.
struct TerrainPatch {
    int layer = 0;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};

    void Visit(platform::FieldVisitor& v) { FIELDS(v, layer, from, to); }
};

}  // namespace mudtruck
