#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "ground/TerrainRamp.h"
#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// The shape of a terrain's ground from scene data, so slopes and pits need no height list:
// on the terrain's object it sets every height sample to `baseHeight`, then each ramp, in
// order, over the samples it covers (edges included). Heights are metres above the object.
class TerrainRelief : public platform::Component {
    MUD_COMPONENT(TerrainRelief)
public:
    float baseHeight = 0.0f;
    std::vector<TerrainRamp> ramps;

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, baseHeight, ramps); }
    void Awake() override;

    // The height, in metres, at `local` (x, z from the terrain's corner).
    float HeightAt(glm::vec2 local) const;
};

}  // namespace mudtruck
