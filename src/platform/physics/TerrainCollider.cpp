/*
 * Describes a height field from the collider's own data or, failing that, its object's terrain
 * source. Without either, the bounds shrink to a point and the description keeps kind None, which
 * builds no shape.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/TerrainSource.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

TerrainDataPtr TerrainCollider::data() const {
    if (terrainData != nullptr) {
        return terrainData;
    }
    auto* source = gameObject().GetComponent<TerrainSource>();
    return source != nullptr ? source->sourceTerrainData() : nullptr;
}

Bounds TerrainCollider::bounds() const {
    const TerrainDataPtr heights = data();
    const glm::vec3 half = heights != nullptr ? heights->size() * 0.5f : glm::vec3(0.0f);
    // Half the size is also the box's centre, because the grid starts at the origin.
    return TransformedBox(transform().localToWorldMatrix(), half, half);
}

ShapeDesc TerrainCollider::shapeDesc() const {
    ShapeDesc desc;
    if (TerrainDataPtr heights = data()) {
        desc.kind = ShapeDesc::Kind::Terrain;
        // Read before the move below empties the pointer.
        desc.revision = heights->revision();
        desc.terrain = std::move(heights);
    }
    return desc;
}

}  // namespace platform
