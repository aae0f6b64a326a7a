/*
 * Moves the driver's hands and head by steering a follow point and letting the animator's IK pass
 * pin the right hand to it. Messages and gear changes only choose Target; Update then carries
 * RightHandFollow towards it, and OnInverseKinematics reads the result. Changing guards the timed
 * reach for the gear knob, so it has to be cleared wherever that routine ends, by itself or
 * through OnDisable.
 */
#include "winch/IKControl.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "winch/Hooker.h"
#include "winch/IkSteps.h"

namespace mudtruck {

using platform::AvatarIKGoal;

IKControl* IKControl::OfDriver(const platform::Scene& scene) {
    platform::GameObject* driver = scene.FindWithTag("Driver");
    return driver != nullptr ? driver->GetComponent<IKControl>() : nullptr;
}

void IKControl::Visit(platform::FieldVisitor& v) {
    FIELDS(v, ikActive, rightHandObj, RightHandFollow, leftHandObj, lookObj, GearKnob, Crank);
}

void IKControl::Awake() {
    OnMessage("ChangeGear", [this](const platform::MessageArg&) { ChangeGear(); });
    OnMessage("HoldCrank", [this](const platform::MessageArg&) { HoldCrank(); });
    OnMessage("ReleaseCrank", [this](const platform::MessageArg&) { ReleaseCrank(); });
}

void IKControl::Start() {
    animator = gameObject().GetComponent<platform::Animator>();
    // The follow point begins on the rest point, so the hand does not sweep in from wherever the
    // scene placed it.
    if (RightHandFollow && rightHandObj) {
        RightHandFollow->SetPositionAndRotation(rightHandObj->position(), rightHandObj->rotation());
    }
    Target = rightHandObj;
    if (platform::GameObject* canvas = gameObject().scene().Find("Canvas")) {
        myh = canvas->GetComponent<Hooker>();
    }
}

void IKControl::Update() {
    if (!Target || !RightHandFollow) {
        return;
    }
    platform::Transform& follow = *RightHandFollow;
    const glm::vec3 goal = Target->position();
    const glm::vec3 offset = goal - follow.position();
    const float squared = glm::dot(offset, offset);
    if (squared < kSamePointSquared) {
        return;
    }
    // Beyond 5 cm the point covers a share of the gap per frame: at 0.02 s that is 5 × 0.02 = 0.1,
    // so 1 m shrinks to 0.9 m. A share alone would never quite arrive, hence the jump over the
    // last 5 cm.
    if (squared > kSnapDistance * kSnapDistance) {
        const float f = platform::Clamp01(platform::Time::deltaTime() * kFollowRate);
        follow.SetPositionAndRotation(glm::mix(follow.position(), goal, f),
                                      platform::Slerp(follow.rotation(), Target->rotation(),
                                                      platform::Time::deltaTime() * kFollowRate));
    } else {
        follow.SetPositionAndRotation(goal, Target->rotation());
    }
}

void IKControl::OnInverseKinematics(int) {
    if (!animator) {
        return;
    }
    platform::Animator& a = *animator;
    if (!ikActive) {
        ik::LetGo(a);
        return;
    }
    ik::LookAt(a, lookObj.get());
    if (rightHandObj && RightHandFollow) {
        ik::Reach(a, AvatarIKGoal::RightHand, *RightHandFollow, 1.0f);
    }
    if (leftHandObj) {
        ik::Reach(a, AvatarIKGoal::LeftHand, *leftHandObj, 1.0f);
    }
}

void IKControl::OnDisable() {
    // Routines end when the figure is hidden (the lowest quality level): a reach cut short
    // that way would leave the hand on the knob and refuse every later gear change.
    if (Changing) {
        Target = HomeAfterReach();
        Changing = false;
    }
}

void IKControl::ChangeGear() {
    // A request during a reach is dropped, not queued. A disabled component refuses too, since its
    // routine could not run to clear Changing.
    if (Changing || !isActiveAndEnabled()) {
        return;
    }
    Changing = true;
    Target = GearKnob;
    StartRoutine(ReachForKnob(), "ReachForKnob");
}

platform::Routine IKControl::ReachForKnob() {
    co_await platform::WaitForSeconds{kReachSeconds};
    Target = HomeAfterReach();
    Changing = false;
}

platform::Ref<platform::Transform> IKControl::HomeAfterReach() const {
    return myh && myh->Connected ? Crank : rightHandObj;
}

// Takes effect at once, even during a reach for the knob; the routine still runs out its second
// and then picks the target again.
void IKControl::HoldCrank() {
    Target = Crank;
}

void IKControl::ReleaseCrank() {
    Target = rightHandObj;
}

}  // namespace mudtruck
