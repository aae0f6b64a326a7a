#pragma once

#include "platform/scene/Fields.h"

namespace platform {

// The angle range a hinge may turn through, in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;

    void Visit(FieldVisitor& v) { FIELDS(v, min, max); }
};

}  // namespace platform
