/*
 * Steers the passenger's gaze and grip. LateUpdate copies the truck's brake input into Weight and
 * eases lookObj towards Target, and the IK pass applies both. A trigger volume starts a routine
 * that swaps Target to the driver and back, with Once blocking further volumes until it ends.
 */
#include "winch/KestokIkControl.h"

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"
#include "winch/IkSteps.h"

namespace mudtruck {

using platform::AvatarIKGoal;

void KestokIkControl::Visit(platform::FieldVisitor& v) {
    FIELDS(v, ikActive, rightHandObj, LookForward, LookDriver, lookObj);
}

void KestokIkControl::Start() {
    animator = gameObject().GetComponent<platform::Animator>();
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        myc = truck->GetComponent<VDX_CarControllerV3>();
    }
    Target = LookForward;
}

void KestokIkControl::LateUpdate() {
    if (myc) {
        Weight = myc->brakeInput;
    }
    // The head aims at lookObj, not at Target, so swapping Target turns it gradually. At 0.02 s a
    // frame covers 0.1 of the gap; the clamp keeps the point from overshooting when a frame
    // exceeds 0.2 s.
    if (lookObj && Target) {
        const float f = platform::Clamp01(platform::Time::deltaTime() * kLookRate);
        lookObj->SetPosition(glm::mix(lookObj->position(), Target->position(), f));
    }
}

void KestokIkControl::OnInverseKinematics(int) {
    if (!animator) {
        return;
    }
    platform::Animator& a = *animator;
    if (!ikActive) {
        ik::LetGo(a);
        return;
    }
    ik::LookAt(a, lookObj.get());
    if (rightHandObj) {
        ik::Reach(a, AvatarIKGoal::RightHand, *rightHandObj, Weight);
    }
}

void KestokIkControl::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag("CamTrigger") && !Once) {
        Once = true;
        StartRoutine(LookAtDriver(), "LookAtDriver");
    }
}

void KestokIkControl::OnDisable() {
    // Routines end when the figure is hidden (the lowest quality level): a sequence cut short
    // that way would refuse every later volume.
    if (Once) {
        Target = LookForward;
        Once = false;
    }
}

// Once stays set for 1 + 3 + 8 = 12 s, and volumes entered in that time are ignored.
platform::Routine KestokIkControl::LookAtDriver() {
    co_await platform::WaitForSeconds{kTurnDelay};
    Target = LookDriver;
    co_await platform::WaitForSeconds{kLookAtDriver};
    Target = LookForward;
    co_await platform::WaitForSeconds{kRest};
    Once = false;
}

}  // namespace mudtruck
