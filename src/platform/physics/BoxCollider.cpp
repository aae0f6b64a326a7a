#include "platform/physics/BoxCollider.h"

#include "platform/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds BoxCollider::bounds() const {
    return TransformedBox(transform().localToWorldMatrix(), center, size * 0.5f);
}

ShapeSpec BoxCollider::shapeSpec() const {
    ShapeSpec spec;
    spec.kind = ShapeSpec::Kind::Box;
    spec.center = center;
    spec.size = size;
    return spec;
}

}  // namespace platform
