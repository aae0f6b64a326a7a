#pragma once

#include "platform/scene/Fields.h"

namespace platform {

// Drives a hinge towards an angular speed with at most `force` newton-metres.
struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;

    void Visit(FieldVisitor& v) { FIELDS(v, targetVelocity, force); }
};

}  // namespace platform
