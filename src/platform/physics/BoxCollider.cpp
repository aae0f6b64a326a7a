/*
 * Describes a box twice from the same fields: as world bounds, which take half sizes, and as a
 * shape description, which takes full ones.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds BoxCollider::bounds() const {
    return TransformedBox(transform().localToWorldMatrix(), center, size * 0.5f);
}

ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc desc;
    desc.kind = ShapeDesc::Kind::Box;
    desc.center = center;
    desc.size = size;
    return desc;
}

}  // namespace platform
