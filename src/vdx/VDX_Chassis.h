#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class VDX_CarControllerV3;

// The body of a truck leaning on its springs: sideways, away from the turn, and lengthways,
// nose down under braking and up under throttle. The truck adds it to its `chassis` object at
// creation. Every frame, after the physics, the body turns from its rest pose by the truck's
// acceleration in g times `chassisHorizontalLean` (roll) and `chassisVerticalLean` (pitch)
// degrees, at most twice those, easing towards the new lean at kLeanSpeed degrees a second.
class VDX_Chassis : public platform::Component {
    MUD_COMPONENT(VDX_Chassis)
public:
    static constexpr float kGravity = 9.81f;
    static constexpr float kLeanSpeed = 30.0f;

    void Start() override;
    void LateUpdate() override;

    platform::Ref<VDX_CarControllerV3> car;

    // Degrees from the rest pose, positive roll to the left, positive pitch nose down.
    float roll() const { return roll_; }
    float pitch() const { return pitch_; }

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float lastForwardSpeed_ = 0.0f;
    bool started_ = false;
    float roll_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace mudtruck
