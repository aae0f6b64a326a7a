/*
 * Builds a small humanoid skeleton, runs engine frames over it and measures where inverse
 * kinematics leaves the right arm, the hand and the head. The fixture makes the bones from local
 * offsets, then puts an Animator and a callback component on the same object. A test hands a
 * lambda to Pass, which stores it and runs one frame; the lambda sets its goals during the
 * animator's pass, and the test reads the bone transforms once the frame is over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"

namespace {

using platform::Animator;
using platform::AvatarIKGoal;
using platform::GameObject;
using platform::HumanBone;
using platform::Transform;

// Sets goals from the test, in the animator's pass.
class GoalSetter : public platform::Component {
    MUD_COMPONENT(GoalSetter)
public:
    // Counts the pass even when no callback is set, so a test can check whether the call came at
    // all. Once a callback is set, the object needs an Animator beside this component, because the
    // lookup is dereferenced.
    void OnInverseKinematics(int) override {
        ++passes;
        if (set) {
            set(*gameObject().GetComponent<Animator>());
        }
    }
    // Stays installed after its frame and runs again in later ones until it is replaced, so
    // whatever it captures by reference must live as long as frames are run.
    std::function<void(Animator&)> set;
    int passes = 0;
};

// The two lengths add up to a reach of 0.55 m from the shoulder joint; a goal beyond that can only
// be pointed at.
constexpr float kUpperArm = 0.30f;
constexpr float kLowerArm = 0.25f;
// World position of the RightUpperArm bone, the sum of the offsets in SetUp: 0.1 + 0.1 to the side
// and 1.0 + 0.1 + 0.2 + 0.1 up. The two places must be changed together.
const glm::vec3 kRightShoulder{0.2f, 1.4f, 0.0f};

// A standing figure facing +Z with its arms hanging down: shoulders at 1.4 m, an upper arm
// of 0.30 m and a lower arm of 0.25 m.
class AnimatorTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        figure = &scene().CreateObject("Figure");
        Transform& hips = Bone("Hips", figure->transform(), {0.0f, 1.0f, 0.0f});
        Transform& chest = Bone("Chest", Bone("Spine", hips, {0, 0.1f, 0}), {0, 0.2f, 0});
        Transform& neck = Bone("Neck", chest, {0.0f, 0.2f, 0.0f});
        // The offsets from the hips upwards put the head at 1.0 + 0.1 + 0.2 + 0.2 + 0.1 = 1.6 m,
        // the eye height that the look-at test aims from.
        Bone("Head", neck, {0.0f, 0.1f, 0.0f});
        for (const float side : {-1.0f, 1.0f}) {
            const std::string name = side < 0.0f ? "Left" : "Right";
            Transform& shoulder = Bone(name + "Shoulder", chest, {side * 0.1f, 0.1f, 0.0f});
            Transform& upper = Bone(name + "UpperArm", shoulder, {side * 0.1f, 0.0f, 0.0f});
            Transform& lower = Bone(name + "LowerArm", upper, {0.0f, -kUpperArm, 0.0f});
            Bone(name + "Hand", lower, {0.0f, -kLowerArm, 0.0f});
        }
        animator = &figure->AddComponent<Animator>();
        // Has to sit on the same object as the animator, since the callback looks the animator up
        // on its own object.
        setter = &figure->AddComponent<GoalSetter>();
    }

    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    // Gives the bone a position but no rotation, so in the base pose the local offsets simply add
    // up to world positions. Returning the new transform lets a call serve as the parent of the
    // next bone.
    Transform& Bone(const std::string& name, Transform& parent, glm::vec3 at) {
        Transform& bone = scene().CreateObject(name, &parent).transform();
        bone.SetLocalPosition(at);
        return bone;
    }
    glm::vec3 At(HumanBone bone) { return animator->GetBoneTransform(bone)->position(); }
    // Runs one frame with `set` as the figure's IK callback.
    void Pass(std::function<void(Animator&)> set) {
        setter->set = std::move(set);
        engine.Frame(0.02);
    }
    void ReachRight(glm::vec3 goal, float weight = 1.0f) {
        // Captures by value because the lambda stays in the setter after this function has
        // returned.
        Pass([=](Animator& a) {
            a.SetIKPosition(AvatarIKGoal::RightHand, goal);
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        });
    }

    platform::Engine engine;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    GoalSetter* setter = nullptr;
};

float Degrees(glm::vec3 a, glm::vec3 b) {
    return platform::Angle(a, b);
}

TEST_F(AnimatorTest, ReachableHandGoalIsMetWithTheElbowOnTheHintSide) {
    struct Case {
        glm::vec3 goal;
        glm::vec3 hint;
    };
    // The goals lie between about 0.31 m and 0.40 m from the shoulder, inside the 0.55 m reach, so
    // the elbow has to bend and the hint decides where to. The first two cases share a goal and
    // differ in the hint alone.
    const Case cases[] = {
        {{0.35f, 1.3f, 0.35f}, {0.6f, 1.2f, 0.0f}},   // forward, elbow out
        {{0.35f, 1.3f, 0.35f}, {0.2f, 0.9f, 0.1f}},   // forward, elbow down
        {{0.0f, 1.5f, 0.3f}, {0.4f, 1.5f, -0.2f}},    // across the chest
        {{0.2f, 1.0f, 0.0f}, {0.2f, 1.2f, 0.3f}},     // nearly straight down, elbow forward
        {{0.45f, 1.55f, 0.1f}, {0.2f, 1.8f, -0.2f}},  // raised to the side
    };
    for (const Case& c : cases) {
        Pass([&](Animator& a) {
            a.SetIKPosition(AvatarIKGoal::RightHand, c.goal);
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            a.SetIKHintPosition(AvatarIKGoal::RightHand, c.hint);
            a.SetIKHintPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        });
        const glm::vec3 shoulder = At(HumanBone::RightUpperArm);
        const glm::vec3 elbow = At(HumanBone::RightLowerArm);
        const glm::vec3 hand = At(HumanBone::RightHand);
        EXPECT_LT(glm::distance(hand, c.goal), 1e-3f) << c.goal.x << " " << c.goal.y;
        // Bones keep their lengths.
        EXPECT_NEAR(glm::distance(shoulder, elbow), kUpperArm, 1e-4f);
        EXPECT_NEAR(glm::distance(elbow, hand), kLowerArm, 1e-4f);
        // The elbow and the hint lie on the same side of the shoulder–goal line.
        const glm::vec3 axis = glm::normalize(c.goal - shoulder);
        // Removes the part of the offset that runs along the shoulder–goal line. In the fourth
        // case the axis is (0, -1, 0) and the hint lies (0, -0.2, 0.3) from the shoulder, which
        // leaves (0, 0, 0.3), so the elbow must be in front of the line.
        const auto across = [&](glm::vec3 p) {
            const glm::vec3 d = p - shoulder;
            return d - axis * glm::dot(d, axis);
        };
        EXPECT_GT(glm::dot(across(elbow), across(c.hint)), 0.0f);
    }
}

TEST_F(AnimatorTest, UnreachableGoalGivesAStraightArmPointingAtIt) {
    // The goals are roughly 2.1 m, 1.6 m and 2.2 m from the shoulder, far past the 0.55 m reach.
    const glm::vec3 goals[] = {{2.0f, 1.4f, 1.0f}, {0.2f, 3.0f, 0.0f}, {-1.5f, 0.5f, -1.0f}};
    for (const glm::vec3 goal : goals) {
        ReachRight(goal);
        const glm::vec3 direction = glm::normalize(goal - kRightShoulder);
        // The elbow lying on the line and the hand lying 0.55 m along it together prove the arm
        // straight. For the second goal the hand belongs at (0.2, 1.95, 0).
        EXPECT_LT(Degrees(At(HumanBone::RightLowerArm) - kRightShoulder, direction), 0.1f);
        EXPECT_LT(glm::distance(At(HumanBone::RightHand),
                                kRightShoulder + direction * (kUpperArm + kLowerArm)),
                  1e-3f);
    }
}

TEST_F(AnimatorTest, PositionWeightBlendsThePoseWristTowardsTheGoal) {
    // The hanging wrist is at (0.2, 0.85, 0). Weight 0.5 must bring it to (0.25, 1.025, 0.175),
    // halfway along the straight line to the goal, rather than halfway through the joint angles.
    const glm::vec3 pose = kRightShoulder - glm::vec3(0.0f, kUpperArm + kLowerArm, 0.0f);
    const glm::vec3 goal{0.3f, 1.2f, 0.35f};
    for (const float weight : {0.0f, 0.5f, 1.0f}) {
        ReachRight(goal, weight);
        EXPECT_LT(glm::distance(At(HumanBone::RightHand), glm::mix(pose, goal, weight)), 1e-3f)
            << "weight " << weight;
    }
}

TEST_F(AnimatorTest, RotationWeightTurnsTheHandPartWay) {
    const glm::quat goal = platform::Euler(0.0f, 90.0f, 0.0f);
    for (const float weight : {0.0f, 0.5f, 1.0f}) {
        Pass([&](Animator& a) {
            a.SetIKRotation(AvatarIKGoal::RightHand, goal);
            a.SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
        });
        const glm::quat hand = animator->GetBoneTransform(HumanBone::RightHand)->rotation();
        // The hand starts unrotated, a quarter turn away from the goal, so weight 0.5 leaves 45
        // degrees to go and weight 1 leaves none.
        EXPECT_NEAR(platform::Angle(hand, goal), 90.0f * (1.0f - weight), 0.05f);
        // A rotation goal alone leaves the arm where the pose has it.
        EXPECT_LT(glm::distance(At(HumanBone::RightHand),
                                kRightShoulder - glm::vec3(0.0f, kUpperArm + kLowerArm, 0.0f)),
                  1e-5f);
    }
}

TEST_F(AnimatorTest, GoalsActInTheFrameTheCallbackSetsThemAndLastOnePass) {
    const glm::vec3 goal{0.3f, 1.2f, 0.35f};
    glm::vec3 seenInCallback{0.0f};
    // Both locals are captured by reference and are used again by the second frame below, which
    // runs the same stored callback.
    int pass = 0;
    Pass([&](Animator& a) {
        // The bones are back in the base pose when the callback runs.
        seenInCallback = a.GetBoneTransform(HumanBone::RightHand)->position();
        // True in the first pass alone; the second pass sets no goal and so shows whether the
        // earlier one is still in force.
        if (pass++ == 0) {
            a.SetIKPosition(AvatarIKGoal::RightHand, goal);
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        }
    });
    EXPECT_LT(glm::distance(At(HumanBone::RightHand), goal), 1e-3f);
    // The second frame overwrites seenInCallback. Finding the hanging pose there shows that the
    // first frame's solved arm was undone before the callback ran.
    engine.Frame(0.02);
    const glm::vec3 pose = kRightShoulder - glm::vec3(0.0f, kUpperArm + kLowerArm, 0.0f);
    EXPECT_LT(glm::distance(seenInCallback, pose), 1e-5f);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_LT(glm::distance(At(HumanBone::RightHand), pose), 1e-5f);
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadWithinItsLimits) {
    // Head yaw and pitch as (heading, elevation) of the head's forward, for targets 2 m away.
    struct Case {
        float heading;  // of the target, degrees, towards +X positive
        float elevation;
        float weight;
        float expectHeading;
        float expectElevation;
    };
    // Targets past a limit pin down the clamps: 75 degrees to either side, 30 up and 40 down. A
    // target at -170 ends at -75, so the head turns towards the side the target is on. Half weight
    // halves the angle, 30 to 15.
    const Case cases[] = {
        {30.0f, 0.0f, 1.0f, 30.0f, 0.0f},   {-50.0f, 0.0f, 1.0f, -50.0f, 0.0f},
        {30.0f, 0.0f, 0.5f, 15.0f, 0.0f},   {30.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {120.0f, 0.0f, 1.0f, 75.0f, 0.0f},  {-170.0f, 0.0f, 1.0f, -75.0f, 0.0f},
        {0.0f, 20.0f, 1.0f, 0.0f, 20.0f},   {0.0f, 60.0f, 1.0f, 0.0f, 30.0f},
        {0.0f, -70.0f, 1.0f, 0.0f, -40.0f}, {20.0f, -10.0f, 1.0f, 20.0f, -10.0f},
    };
    const glm::vec3 eye{0.0f, 1.6f, 0.0f};
    for (const Case& c : cases) {
        const float h = c.heading * platform::kDeg2Rad;
        const float e = c.elevation * platform::kDeg2Rad;
        // Heading 0 points along +Z, the way the figure faces. Heading 30 at elevation 0 gives the
        // target (1.0, 1.6, 1.73).
        const glm::vec3 target = eye + 2.0f * glm::vec3(std::cos(e) * std::sin(h), std::sin(e),
                                                        std::cos(e) * std::cos(h));
        Pass([&](Animator& a) {
            a.SetLookAtPosition(target);
            a.SetLookAtWeight(c.weight);
        });
        const glm::vec3 facing = animator->GetBoneTransform(HumanBone::Head)->forward();
        // Undoes the formula used for the target: x against z gives the heading, and the height of
        // the unit forward vector gives the elevation.
        const float heading = std::atan2(facing.x, facing.z) * platform::kRad2Deg;
        const float elevation = std::asin(facing.y) * platform::kRad2Deg;
        EXPECT_NEAR(heading, c.expectHeading, 0.5f) << c.heading << "/" << c.elevation;
        EXPECT_NEAR(elevation, c.expectElevation, 0.5f) << c.heading << "/" << c.elevation;
        // The head stays level: no roll.
        EXPECT_NEAR(animator->GetBoneTransform(HumanBone::Head)->right().y, 0.0f, 1e-3f);
    }
}

TEST_F(AnimatorTest, OnlyComponentsBesideALiveAnimatorGetThePass) {
    GoalSetter& alone = scene().CreateObject("No Animator").AddComponent<GoalSetter>();
    engine.Frame(0.02);
    // No callback is installed here, yet the pass is counted.
    EXPECT_EQ(setter->passes, 1);
    EXPECT_EQ(alone.passes, 0);
    animator->SetEnabled(false);
    engine.Frame(0.02);
    // The setter itself is still enabled; the count stands still because the animator beside it is
    // off.
    EXPECT_EQ(setter->passes, 1);
}

}  // namespace
