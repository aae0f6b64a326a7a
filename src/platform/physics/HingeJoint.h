#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/JointLimits.h"
#include "platform/physics/JointMotor.h"

namespace platform {

// Lets the body turn about `axis` through `anchor` only, optionally driven by a motor and
// held within limits. Switching the motor wakes the bodies.
class HingeJoint final : public Joint {
    MUD_COMPONENT(HingeJoint)
public:
    bool useMotor = false;
    JointMotor motor;
    bool useLimits = false;
    JointLimits limits;

    // Turn of the body about the axis since the joint formed, degrees; 0 while not formed.
    float angle() const;
    // Speed about the axis relative to the connected body, degrees per second.
    float velocity() const;

    void Visit(FieldVisitor& v) override {
        Joint::Visit(v);
        FIELDS(v, useMotor, motor, useLimits, limits);
    }
};

}  // namespace platform
