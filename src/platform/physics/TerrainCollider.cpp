#include "platform/physics/TerrainCollider.h"

#include "platform/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds TerrainCollider::bounds() const {
    const glm::vec3 half = terrainData != nullptr ? terrainData->size() * 0.5f : glm::vec3(0.0f);
    return TransformedBox(transform().localToWorldMatrix(), half, half);
}

ShapeSpec TerrainCollider::shapeSpec() const {
    ShapeSpec spec;
    if (terrainData != nullptr) {
        spec.kind = ShapeSpec::Kind::Terrain;
        spec.terrain = terrainData;
        spec.revision = terrainData->revision();
    }
    return spec;
}

}  // namespace platform
