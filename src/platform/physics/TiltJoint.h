#pragma once

#include "platform/physics/Joint.h"

namespace platform {

// Pins the body at `anchor` to the connected body (or the world) and lets it tilt and twist
// about that point, pulled back to the pose it had when the joint formed by an angular
// spring: a tree held by its roots, a post in soft ground. `axis` is unused.
class TiltJoint final : public Joint {
    MUD_COMPONENT(TiltJoint)
public:
    float spring = 200000.0f;  // newton-metres per radian of tilt
    float damper = 20000.0f;   // newton-metres per radian per second
    float maxTilt = 30.0f;     // degrees either way about each axis, at most 80

    void Visit(FieldVisitor& v) override {
        Joint::Visit(v);
        FIELDS(v, spring, damper, maxTilt);
    }
};

}  // namespace platform
