/*
 * Turns goals set by callbacks into bone rotations. Each pass begins again from the base pose, so
 * turns do not build up from frame to frame. The solvers read world placements from the bones and
 * write world rotations from parent to child, because turning a parent carries its children along.
 * A limb with zero weights or a missing bone is left in its base pose, so a partly bound skeleton
 * still works.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/animation/LimbSolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Heading about the vertical axis (towards +X is positive) and elevation, in degrees.
float Heading(glm::vec3 v) {
    // Length does not matter: +Z gives 0, +X gives 90 and -X gives -90.
    return std::atan2(v.x, v.z) * kRad2Deg;
}
float Elevation(glm::vec3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kRad2Deg;
}

}  // namespace

void Animator::Visit(FieldVisitor& v) {
    FIELDS(v, lookAtYawLimit, lookAtUpLimit, lookAtDownLimit, neckShare);
}

void Animator::Start() {
    // A skeleton already bound by an earlier Rebind keeps its bones and its base pose.
    if (skeleton_.empty()) {
        Rebind();
    }
    started_ = true;
}

void Animator::Rebind() {
    skeleton_.BindByName(transform());
    skeleton_.CaptureBasePose();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).positionWeight = Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = Clamp01(weight);
}

void Animator::SetIKHintPositionWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).hintWeight = Clamp01(weight);
}

void Animator::SetLookAtWeight(float weight) {
    lookAtWeight_ = Clamp01(weight);
}

// Only weights are cleared; positions, rotations and hints keep their last values but have no
// effect until a weight is set again.
void Animator::ClearWeights() {
    for (HandGoal& goal : goals_) {
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
        goal.hintWeight = 0.0f;
    }
    lookAtWeight_ = 0.0f;
}

void Animator::RunInverseKinematicsPass() {
    // Restoring comes before the callbacks, so they read bones in the base pose rather than last
    // frame's result; clearing must also precede them, or it would erase the weights they set.
    skeleton_.RestoreBasePose();
    ClearWeights();
    gameObject().scene().Deliver(gameObject(), [](Component& c) { c.OnInverseKinematics(0); });
    SolveArm(Goal(AvatarIKGoal::LeftHand), HumanBone::LeftUpperArm, HumanBone::LeftLowerArm,
             HumanBone::LeftHand);
    SolveArm(Goal(AvatarIKGoal::RightHand), HumanBone::RightUpperArm, HumanBone::RightLowerArm,
             HumanBone::RightHand);
    SolveLookAt();
}

void Animator::RunInverseKinematics(Scene& scene) {
    for (Animator* animator : scene.FindObjectsOfType<Animator>()) {
        // Tested as each turn comes, since callbacks run for an earlier animator may have disabled
        // or destroyed this one.
        if (animator->started_ && animator->isActiveAndEnabled() && !animator->IsDestroyed()) {
            animator->RunInverseKinematicsPass();
        }
    }
}

void Animator::SolveArm(const HandGoal& goal, HumanBone upperRole, HumanBone lowerRole,
                        HumanBone handRole) {
    if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) {
        return;
    }
    Transform* upper = skeleton_.bone(upperRole);
    Transform* lower = skeleton_.bone(lowerRole);
    Transform* hand = skeleton_.bone(handRole);
    if (upper == nullptr || lower == nullptr || hand == nullptr) {
        return;
    }
    if (goal.positionWeight > 0.0f) {
        const glm::vec3 shoulder = upper->position();
        const glm::vec3 elbow = lower->position();
        const glm::vec3 wrist = hand->position();
        // Bone lengths are measured from the current pose. With 0.30 m and 0.25 m bones, a target
        // 0.70 m away is reached for only to 0.55 m, along the same line.
        const glm::vec3 target = glm::mix(wrist, goal.position, goal.positionWeight);
        const glm::vec3 hint = glm::mix(elbow, goal.hint, goal.hintWeight);
        // With no side to bend to, elbows drop: the way down of the figure.
        const TwoBoneSolution solved =
            SolveTwoBone(shoulder, glm::distance(shoulder, elbow), glm::distance(elbow, wrist),
                         target, hint, -transform().up());
        // The rotation from old to new direction is a world-space turn, so it multiplies the
        // existing rotation from the left and keeps the bone's own twist.
        upper->SetRotation(FromToRotation(elbow - shoulder, solved.mid - shoulder) *
                           upper->rotation());
        // Turning the upper arm has moved the elbow and hand, so both are read again; the earlier
        // positions would aim the forearm wrongly.
        const glm::vec3 movedElbow = lower->position();
        lower->SetRotation(FromToRotation(hand->position() - movedElbow, solved.tip - movedElbow) *
                           lower->rotation());
    }
    // Done last because the arm's turns also carry the hand; the blend starts from that carried
    // rotation.
    if (goal.rotationWeight > 0.0f) {
        hand->SetRotation(Slerp(hand->rotation(), goal.rotation, goal.rotationWeight));
    }
}

void Animator::SolveLookAt() {
    Transform* head = skeleton_.bone(HumanBone::Head);
    if (lookAtWeight_ <= 0.0f || head == nullptr) {
        return;
    }
    Transform* neck = skeleton_.bone(HumanBone::Neck);
    // The frame is a bone this solve does not turn, so the limits stay tied to the body. Without a
    // neck the head's parent serves, and without a parent the world axes do.
    const Transform* frameBone = neck != nullptr ? neck->parent() : head->parent();
    const glm::quat frame =
        frameBone != nullptr ? frameBone->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat toFrame = glm::inverse(frame);
    // Taken before the neck turns, since that would change the head's world rotation.
    const glm::quat headPose = head->rotation();
    const glm::vec3 look = toFrame * (lookAtPosition_ - head->position());
    const glm::vec3 facing = toFrame * (headPose * kForward);
    // For a facing of +Z this axis is -X, about which a positive angle raises the gaze, matching
    // the sign of Elevation.
    const glm::vec3 pitchAxis = glm::cross(facing, kUp);
    // A goal at the head has no direction, and a facing straight up or down has no sideways axis
    // to normalise.
    if (glm::dot(look, look) < 1e-12f || glm::dot(pitchAxis, pitchAxis) < 1e-12f) {
        return;
    }
    // The weight applies after the limit: a difference of 120 degrees is cut to 75 by default, and
    // weight 0.5 then turns 37.5.
    const float yaw =
        Clamp(DeltaAngle(Heading(facing), Heading(look)), -lookAtYawLimit, lookAtYawLimit) *
        lookAtWeight_;
    // The limits bound the change from the facing, not the final elevation: from -10 to 30 is 40
    // degrees, cut to 30 by default.
    const float pitch =
        Clamp(Elevation(look) - Elevation(facing), -lookAtDownLimit, lookAtUpLimit) * lookAtWeight_;
    const glm::vec3 axis = glm::normalize(pitchAxis);
    // The turn in world space for a share of the angles: pitch about the facing's own
    // sideways axis, then yaw about the frame's vertical.
    const auto turn = [&](float share) {
        const glm::quat local = glm::angleAxis(yaw * share * kDeg2Rad, kUp) *
                                glm::angleAxis(pitch * share * kDeg2Rad, axis);
        return frame * local * toFrame;
    };
    if (neck != nullptr) {
        neck->SetRotation(turn(Clamp01(neckShare)) * neck->rotation());
    }
    // The full turn is applied to the saved pose, not on top of the neck's. For a yaw of 50 and a
    // share of 0.4, the neck turns 20 and the head ends at 50, adding 30 itself.
    head->SetRotation(turn(1.0f) * headPose);
}

}  // namespace platform
