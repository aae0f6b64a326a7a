#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// The steps every figure's inverse-kinematics pass shares.
namespace ik {

// IK switched off: the right hand and the head follow the pose.
inline void LetGo(platform::Animator& animator) {
    animator.SetIKPositionWeight(platform::AvatarIKGoal::RightHand, 0.0f);
    animator.SetIKRotationWeight(platform::AvatarIKGoal::RightHand, 0.0f);
    animator.SetLookAtWeight(0.0f);
}

// The head turned fully towards `target`, when there is one.
inline void LookAt(platform::Animator& animator, const platform::Transform* target) {
    if (target != nullptr) {
        animator.SetLookAtWeight(1.0f);
        animator.SetLookAtPosition(target->position());
    }
}

// The hand placed on `target` with `weight` for both its position and its rotation.
inline void Reach(platform::Animator& animator, platform::AvatarIKGoal hand,
                  const platform::Transform& target, float weight) {
    animator.SetIKPositionWeight(hand, weight);
    animator.SetIKRotationWeight(hand, weight);
    animator.SetIKPosition(hand, target.position());
    animator.SetIKRotation(hand, target.rotation());
}

}  // namespace ik
}  // namespace mudtruck
