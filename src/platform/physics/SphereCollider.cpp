#include "platform/physics/SphereCollider.h"

#include "platform/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds SphereCollider::bounds() const {
    return SphereBounds(transform().TransformPoint(center),
                        radius * MaxAbsComponent(transform().lossyScale()));
}

ShapeSpec SphereCollider::shapeSpec() const {
    ShapeSpec spec;
    spec.kind = ShapeSpec::Kind::Sphere;
    spec.center = center;
    spec.size = glm::vec3(radius, 0.0f, 0.0f);
    return spec;
}

}  // namespace platform
