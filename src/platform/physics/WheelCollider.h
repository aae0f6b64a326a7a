#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace platform {

// A wheel on the nearest rigid body above it: a ray-cast suspension along the object's down
// axis plus a tyre with slip-based grip. The wheel's centre at full compression is `center`;
// it hangs `suspensionDistance` lower at full extension.
//
// The inputs (torques, steering, radius and the rest) are read every physics step. The
// read-outs describe the last step. The wheel senses trigger volumes as a sphere of `radius`
// at its current position, but it does not block rays.
class WheelCollider final : public Collider {
    MUD_COMPONENT(WheelCollider)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    // Where the tyre and suspension forces act: this far above the bottom of the wheel at its
    // rest position.
    float forceAppPointDistance = 0.0f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;  // newton-metres per radian per second
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0.0f;  // newton-metres, positive drives forwards
    float brakeTorque = 0.0f;  // newton-metres, never negative
    float steerAngle = 0.0f;   // degrees about the object's up axis

    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // The share of the body's mass this wheel carries.
    float sprungMass() const { return sprungMass_; }
    // False (and `hit` untouched) while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: on the suspension, turned by steering and rolling.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override;
    void Visit(FieldVisitor& v) override {
        Collider::Visit(v);
        FIELDS(v, center, radius, suspensionDistance, forceAppPointDistance, mass, wheelDampingRate,
               suspensionSpring, forwardFriction, sidewaysFriction);
    }

private:
    friend class WheelSolver;

    float angularVelocity_ = 0.0f;  // radians per second, positive rolling forwards
    float spin_ = 0.0f;             // degrees rolled, kept within one turn
    float compression_ = 0.0f;      // metres of travel in use
    float sprungMass_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace platform
