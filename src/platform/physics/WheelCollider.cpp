/*
 * Reports a wheel's state from the values WheelSolver, a friend class, can set, and derives its
 * pose and bounds from them.
 */
#include "platform/physics/WheelCollider.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

float WheelCollider::rpm() const {
    return angularVelocity_ * 60.0f / glm::two_pi<float>();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (grounded_) {
        hit = hit_;
    }
    return grounded_;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    // With 0.3 of travel and 0.1 compressed, the wheel sits 0.2 below `center`.
    position = t.TransformPoint(center) - t.up() * (suspensionDistance - compression_);
    // Roll applies first, then steering, so the axle turns with the steering.
    rotation = t.rotation() * glm::angleAxis(steerAngle * kDeg2Rad, glm::vec3(0, 1, 0)) *
               glm::angleAxis(spin_ * kDeg2Rad, glm::vec3(1, 0, 0));
}

Bounds WheelCollider::bounds() const {
    glm::vec3 position;
    glm::quat rotation;
    GetWorldPose(position, rotation);
    return SphereBounds(position, radius);
}

// The centre stays zero: suspension travel put in here would change the description and have the
// shape rebuilt.
ShapeDesc WheelCollider::shapeDesc() const {
    ShapeDesc desc;
    desc.kind = ShapeDesc::Kind::Sphere;
    desc.size = glm::vec3(radius, 0.0f, 0.0f);
    return desc;
}

}  // namespace platform
