#pragma once

#include "platform/scene/Fields.h"

namespace platform {

// A spring and damper driving towards a target; for wheels the target is the rest position as
// a fraction of the suspension travel (0 fully extended, 1 fully compressed).
struct JointSpring {
    float spring = 35000.0f;  // newtons per metre
    float damper = 4500.0f;   // newtons per metre per second
    float targetPosition = 0.5f;

    void Visit(FieldVisitor& v) { FIELDS(v, spring, damper, targetPosition); }
};

}  // namespace platform
