/*
 * Gives a sphere's world bounds and its local description; only the bounds apply the object's
 * scale, as the shape factory scales the description itself.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds SphereCollider::bounds() const {
    return SphereBounds(transform().TransformPoint(center),
                        radius * MaxAbsComponent(transform().lossyScale()));
}

ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc desc;
    desc.kind = ShapeDesc::Kind::Sphere;
    desc.center = center;
    desc.size = glm::vec3(radius, 0.0f, 0.0f);
    return desc;
}

}  // namespace platform
