#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class Scene;
}  // namespace platform

namespace mudtruck {

// The driver's hands and head (on the object tagged "Driver", beside its Animator): the right
// hand follows a point that chases its goal — the rest point, the gear knob for a second after
// each gear change, or the winch crank while the rope is tied; the left hand holds the wheel
// and the head looks ahead. The winch sends "HoldCrank" and "ReleaseCrank" to this object.
class IKControl : public platform::Component {
    MUD_COMPONENT(IKControl)
public:
    static constexpr float kFollowRate = 5.0f;                  // fraction of the way per second
    static constexpr float kSnapDistance = 0.05f;               // metres
    static constexpr float kSamePointSquared = 9.9999994e-11f;  // square metres
    static constexpr float kReachSeconds = 1.0f;                // game seconds on the gear knob

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnInverseKinematics(int layer) override;
    void OnDisable() override;

    void ChangeGear();
    void HoldCrank();
    void ReleaseCrank();

    // The hand controller of the object tagged "Driver" when one is shown; nullptr otherwise.
    static IKControl* OfDriver(const platform::Scene& scene);

    // Whether the winch rope is tied, as the winch last told.
    bool ropeTied() const { return ropeTied_; }
    bool changing() const { return Changing; }

    platform::Ref<platform::Animator> animator;
    bool ikActive = true;
    platform::Ref<platform::Transform> rightHandObj;
    platform::Ref<platform::Transform> RightHandFollow;
    platform::Ref<platform::Transform> leftHandObj;
    platform::Ref<platform::Transform> lookObj;
    platform::Ref<platform::Transform> Target;
    platform::Ref<platform::Transform> GearKnob;
    platform::Ref<platform::Transform> Crank;

private:
    platform::Routine ReachForKnob();
    // Where the hand goes when a gear-change reach ends.
    platform::Ref<platform::Transform> HomeAfterReach() const;

    bool Changing = false;
    bool ropeTied_ = false;
};

}  // namespace mudtruck
