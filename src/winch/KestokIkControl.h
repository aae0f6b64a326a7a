#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

class VDX_CarControllerV3;

// The passenger (beside its Animator): looks ahead, turns to the driver for a while after
// the cab passes a "CamTrigger" volume, and grips the hand hold as hard as the player brakes.
// Its object needs a trigger collider of its own to meet the volumes.
class KestokIkControl : public platform::Component {
    MUD_COMPONENT(KestokIkControl)
public:
    static constexpr float kLookRate = 5.0f;      // fraction of the way per second
    static constexpr float kTurnDelay = 1.0f;     // seconds from the volume to the turn
    static constexpr float kLookAtDriver = 3.0f;  // seconds
    static constexpr float kRest = 8.0f;          // seconds before the next volume counts

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnInverseKinematics(int layer) override;
    void OnTriggerEnter(platform::Collider& other) override;

    float weight() const { return Weight; }
    bool lookingSequence() const { return Once; }

    platform::Ref<platform::Animator> animator;
    bool ikActive = true;
    platform::Ref<platform::Transform> rightHandObj;
    platform::Ref<platform::Transform> LookForward;
    platform::Ref<platform::Transform> LookDriver;
    platform::Ref<platform::Transform> Target;
    platform::Ref<platform::Transform> lookObj;

private:
    platform::Routine LookAtDriver();

    float Weight = 0.0f;
    platform::Ref<VDX_CarControllerV3> myc;
    bool Once = false;
};

}  // namespace mudtruck
