/*
 * Poses the menu figure: Update looks for a crow whenever lookObj is unset, and the IK pass turns
 * the head to it and holds the right hand on its point.
 */
#include "winch/ToviMenuIK.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "winch/IkSteps.h"

namespace mudtruck {

using platform::AvatarIKGoal;

void ToviMenuIK::Visit(platform::FieldVisitor& v) {
    FIELDS(v, ikActive, rightHandObj, lookObj);
}

void ToviMenuIK::Start() {
    animator = gameObject().GetComponent<platform::Animator>();
}

void ToviMenuIK::Update() {
    // A handle to a destroyed crow reads as unset, so the next crow is taken.
    if (!lookObj) {
        // The search by name stops once a crow is held, so a second crow is ignored while the
        // first one exists.
        if (platform::GameObject* crow = gameObject().scene().Find(kCrowName)) {
            lookObj = &crow->transform();
        }
    }
}

void ToviMenuIK::OnInverseKinematics(int) {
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
        ik::Reach(a, AvatarIKGoal::RightHand, *rightHandObj, 1.0f);
    }
}

}  // namespace mudtruck
