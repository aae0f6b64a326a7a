#pragma once

#include "platform/graphics/TerrainData.h"

namespace platform {

// A component that holds terrain heights which other components on its object may use: the
// height-field collider follows its object's terrain without knowing the renderer.
class TerrainSource {
public:
    virtual ~TerrainSource() = default;
    virtual TerrainDataPtr sourceTerrainData() = 0;
};

}  // namespace platform
