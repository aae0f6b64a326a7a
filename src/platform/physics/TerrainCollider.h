#pragma once

#include "platform/graphics/TerrainData.h"
#include "platform/physics/Collider.h"

namespace platform {

// A height field over the terrain data, with the grid's corner at the object's origin.
// The shape is rebuilt when the data's revision changes.
class TerrainCollider final : public Collider {
    MUD_COMPONENT(TerrainCollider)
public:
    // Without one set, the collider takes its object's terrain source (the terrain).
    TerrainDataPtr terrainData;

    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override;
    TerrainDataPtr data() const;
};

}  // namespace platform
