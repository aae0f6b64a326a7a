#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/HumanBone.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"

namespace platform {

class Scene;

enum class AvatarIKGoal : size_t { LeftHand, RightHand };

// Poses a humanoid figure and places its hands and head by inverse kinematics.
//
// Skeleton: the bones under the animator's object named after their roles ("Hips", "Neck",
// "RightUpperArm", …, see HumanBone.h) are bound at Start, and their placements then are the
// base pose. Code that builds a figure later calls Rebind().
//
// When it runs: once per frame, after LateUpdate (the engine's inverse-kinematics pass), for
// every enabled animator on an active object, in creation order:
//   1. the bones go back to the base pose and every goal weight to 0;
//   2. OnInverseKinematics(0) of each enabled component on the animator's object sets goals;
//   3. the solve: the arms (analytic two-bone reach, elbow towards the hint), then the
//      neck and head look-at.
// The result stays on the bones until the next pass, so it is what the frame draws.
//
// Goals are world space: positions in metres, rotations as world rotations. Weights run
// 0..1 (clamped) and last for one pass only: a goal acts only in a pass whose
// OnInverseKinematics set its weight. How they blend:
//   - hand position weight w: the wrist aims at mix(pose wrist, goal, w), then the arm
//     reaches for that point as far as its bones allow;
//   - hand rotation weight w: the hand's world rotation is slerp(pose, goal, w);
//   - look-at weight w: the neck and head turn w × the turn that faces the goal, after that
//     turn is clamped to the limits below.
// The elbow bends towards the hint position when its weight is above 0, otherwise towards
// where the pose puts it.
class Animator final : public Component {
    MUD_COMPONENT(Animator)
public:
    // Look-at limits, degrees, measured in the frame of the neck's parent bone: sideways
    // either way, up and down. The neck takes `neckShare` (0..1) of the turn, the head the rest.
    float lookAtYawLimit = 75.0f;
    float lookAtUpLimit = 30.0f;
    float lookAtDownLimit = 40.0f;
    float neckShare = 0.4f;

    void Visit(FieldVisitor& v) override;
    void Start() override;

    Skeleton& skeleton() { return skeleton_; }
    // nullptr when the role is unbound.
    Transform* GetBoneTransform(HumanBone bone) const { return skeleton_.bone(bone); }
    // Binds the bones by name again and takes their placements as the base pose.
    void Rebind();

    void SetIKPosition(AvatarIKGoal goal, glm::vec3 position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, glm::quat rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKGoal goal, glm::vec3 position) { Goal(goal).hint = position; }
    void SetIKHintPositionWeight(AvatarIKGoal goal, float weight);
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    glm::quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    void SetLookAtPosition(glm::vec3 position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight);
    glm::vec3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

    // One pass for this animator: base pose, the object's callbacks, the solve.
    void RunInverseKinematicsPass();
    // The engine's pass over every live animator of `scene`.
    static void RunInverseKinematics(Scene& scene);

private:
    struct HandGoal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 hint{0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        float hintWeight = 0.0f;
    };

    HandGoal& Goal(AvatarIKGoal goal) { return goals_[size_t(goal)]; }
    const HandGoal& Goal(AvatarIKGoal goal) const { return goals_[size_t(goal)]; }
    void ClearWeights();
    void SolveArm(const HandGoal& goal, HumanBone upper, HumanBone lower, HumanBone hand);
    void SolveLookAt();

    Skeleton skeleton_;
    std::array<HandGoal, 2> goals_{};
    glm::vec3 lookAtPosition_{0.0f};
    float lookAtWeight_ = 0.0f;
    bool started_ = false;
};

}  // namespace platform
