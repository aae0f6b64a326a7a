/*
 * Runs figures with IK components, and a crow that flies in, through engine frames and checks
 * where their hands, heads and bodies end up. Each test builds its objects and named points in the
 * active scene, then alternates between running whole frames and calling the components directly.
 * Outcomes are read from a component's current target, from the animator's bones or from object
 * positions. Target checks compare object names, so the names given to the points are part of the
 * expectations. Times add up across steps, so lengthening one run shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"
#include "winch/CrowFlight.h"
#include "winch/IKControl.h"
#include "winch/KestokIkControl.h"
#include "winch/LowPolyFigure.h"
#include "winch/ToviMenuIK.h"

namespace {

using platform::GameObject;
using platform::HumanBone;
using platform::Transform;

// Seated figures built in code with their IK components on the null physics, frames of
// 0.02 s, so the timed steps can be followed frame by frame.
class CharacterIkTest : public EngineTestBase {
protected:
    static constexpr double kFrame = 0.02;

    // Looked up on each call, because some tests reset the scene manager between cases and a kept
    // reference could outlast its scene.
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    Transform& Point(const std::string& name, glm::vec3 at) {
        Transform& point = scene().CreateObject(name).transform();
        point.SetPosition(at);
        return point;
    }
    // Body, animator and IK component are added inside one construction bracket, which closes with
    // the figure handed over. Callers set the IK component's points on the returned reference
    // afterwards, so they must do it before running the first frame.
    template <class Ik>
    Ik& Figure(const std::string& name) {
        scene().BeginConstruction();
        GameObject& figure = scene().CreateObject(name);
        figure.AddComponent<mudtruck::LowPolyFigure>();
        figure.AddComponent<platform::Animator>();
        Ik& ik = figure.AddComponent<Ik>();
        scene().EndConstruction({&figure});
        return ik;
    }
    // The points sit at distinct places and carry distinct names, so a test can tell from either
    // which goal the right hand has. The follower starts at the origin, away from the rest point.
    mudtruck::IKControl& Driver() {
        mudtruck::IKControl& ik = Figure<mudtruck::IKControl>("Driver");
        ik.gameObject().SetTag("Driver");
        ik.rightHandObj = &Point("Rest", {0.1f, 0.15f, 0.35f});
        ik.RightHandFollow = &Point("Follow", {0.0f, 0.0f, 0.0f});
        ik.GearKnob = &Point("Knob", {0.25f, 0.3f, 0.45f});
        ik.Crank = &Point("Crank", {0.35f, 0.35f, 0.3f});
        ik.leftHandObj = &Point("Wheel", {-0.2f, 0.45f, 0.45f});
        ik.lookObj = &Point("Ahead", {0.0f, 0.7f, 10.0f});
        return ik;
    }
    // Rounds to the nearest whole frame. Step differences such as 1.0 - 0.1 need not divide
    // exactly by 0.02, and plain truncation could turn 45 frames into 44.
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine.Frame(kFrame);
        }
    }
    // Returns a copy of the position as the last frame left it, so a test can keep one and compare
    // it with a later pose.
    static glm::vec3 Bone(const platform::Ref<platform::Animator>& animator, HumanBone bone) {
        return animator->GetBoneTransform(bone)->position();
    }

    platform::Engine engine;
};

TEST_F(CharacterIkTest, TheRightHandGoalFollowsGearChangesAndTheRope) {
    struct Step {
        double at;           // seconds since the first frame
        const char* action;  // "" to only look
        const char* target;  // the goal expected after the action
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The times bracket a reach of about one second. In the second case a restart at 0.6 would
    // hold the knob until about 1.6, so finding the rest point at 1.2 shows the second change had
    // no effect; the change at 1.3 comes after the reach and is accepted. In the third, the knob
    // takes over from the crank at 0.3 and the crank is back by 1.4.
    const Case cases[] = {
        {"a change reaches for a second",
         {{0.1, "gear", "Knob"}, {1.0, "", "Knob"}, {1.2, "", "Rest"}}},
        {"a second change within the second is ignored",
         {{0.1, "gear", "Knob"}, {0.6, "gear", "Knob"}, {1.2, "", "Rest"}, {1.3, "gear", "Knob"}}},
        {"a change while the rope is tied ends on the crank",
         {{0.1, "hold", "Crank"}, {0.3, "gear", "Knob"}, {1.4, "", "Crank"}}},
        {"the reach's end overrides a release",
         {{0.1, "hold", "Crank"},
          {0.2, "gear", "Knob"},
          {0.5, "release", "Rest"},
          {1.4, "", "Rest"}}},
        {"the reach's end overrides a hold",
         {{0.1, "gear", "Knob"}, {0.5, "hold", "Crank"}, {1.4, "", "Crank"}}},
    };
    for (const Case& c : cases) {
        // The reset has to come before the driver is built, since the driver and its points are
        // created in whichever scene is active. It also keeps one case's timing out of the next.
        platform::SceneManager::Reset();
        platform::Time::Reset();
        mudtruck::IKControl& driver = Driver();
        double now = 0.0;
        for (const Step& step : c.steps) {
            // Step times are absolute, so only the difference is run: steps at 0.1 and 1.0 give 5
            // and then 45 frames.
            Run(step.at - now);
            now = step.at;
            const std::string action = step.action;
            if (action == "gear") {
                driver.ChangeGear();
            } else if (action == "hold") {
                // Hold and release go through the game object by method name, so renaming either
                // method breaks these cases without a compile error.
                driver.gameObject().SendMessage("HoldCrank");
            } else if (action == "release") {
                driver.gameObject().SendMessage("ReleaseCrank");
            }
            // No frame runs between the action and this check, so the target has to change within
            // the call itself.
            ASSERT_TRUE(driver.Target) << c.name;
            EXPECT_EQ(driver.Target->gameObject().name(), step.target) << c.name << " at " << now;
        }
    }
}

TEST_F(CharacterIkTest, TheHandFollowerMovesAFifthOfTheWayPerSecondAndSnapsWhenNear) {
    struct Case {
        float distance;  // metres from follower to goal
        float frame;     // seconds
        float left;      // metres after one frame
    };
    // The distance left is distance × (1 − 5 × frame), never below zero: 0.06 × (1 − 0.1) = 0.054.
    // At 0.25 s the factor would be negative, and the follower stops at the goal instead of
    // passing it. Without the snap, 0.049 would leave 0.0441.
    const Case cases[] = {
        {1.0f, 0.02f, 0.9f},    // 10 % of the way
        {1.0f, 0.1f, 0.5f},     // half
        {1.0f, 0.25f, 0.0f},    // more than the whole way: there
        {0.049f, 0.02f, 0.0f},  // within 5 cm: snapped
        {0.06f, 0.02f, 0.054f},
    };
    for (const Case& c : cases) {
        platform::SceneManager::Reset();
        platform::Time::Reset();
        mudtruck::IKControl& driver = Driver();
        // One ordinary frame goes by first, so the measured frame is not the driver's first. The
        // follower is placed after it, or that frame would already have shortened the distance.
        engine.Frame(kFrame);
        driver.RightHandFollow->SetPosition(driver.rightHandObj->position() +
                                            glm::vec3(c.distance, 0.0f, 0.0f));
        engine.Frame(c.frame);
        EXPECT_NEAR(
            glm::distance(driver.RightHandFollow->position(), driver.rightHandObj->position()),
            c.left, 1e-4f)
            << c.distance << " m, " << c.frame << " s";
    }
}

TEST_F(CharacterIkTest, WithIkOffTheHandsAndHeadFollowThePose) {
    mudtruck::IKControl& driver = Driver();
    driver.ikActive = false;
    Run(0.1);
    const glm::vec3 poseHand = Bone(driver.animator, HumanBone::RightHand);
    const glm::vec3 poseFacing = driver.animator->GetBoneTransform(HumanBone::Head)->forward();
    // Both the look point and the hand's goal change while IK is off, so a leak of either into the
    // pose would show in the next two checks.
    driver.lookObj->SetPosition({5.0f, 0.7f, 5.0f});  // off to the right
    driver.ChangeGear();
    Run(0.5);
    EXPECT_LT(glm::distance(Bone(driver.animator, HumanBone::RightHand), poseHand), 1e-5f);
    EXPECT_LT(
        platform::Angle(driver.animator->GetBoneTransform(HumanBone::Head)->forward(), poseFacing),
        0.01f);
    driver.ikActive = true;
    Run(0.5);
    // The gear change is now 1.0 s old, 0.5 with IK off and 0.5 with it on. Longer runs would miss
    // the knob, because the goal is back at the rest point 1.1 s after a change.
    EXPECT_LT(
        glm::distance(Bone(driver.animator, HumanBone::RightHand), driver.GearKnob->position()),
        0.01f);
    const glm::vec3 facing = driver.animator->GetBoneTransform(HumanBone::Head)->forward();
    // The point at x 5, z 5 lies 45 degrees to the right, where a unit forward vector has an x of
    // about 0.71.
    EXPECT_GT(facing.x, 0.5f) << "the head looks right at its point";
}

TEST_F(CharacterIkTest, ThePassengerLooksAtTheDriverFromOneToFourSecondsAfterAVolume) {
    mudtruck::KestokIkControl& passenger = Figure<mudtruck::KestokIkControl>("Passenger");
    passenger.LookForward = &Point("Forward", {0.0f, 0.7f, 10.0f});
    passenger.LookDriver = &Point("Driver", {-1.0f, 0.7f, 0.2f});
    passenger.lookObj = &Point("Look", {0.0f, 0.7f, 10.0f});
    GameObject& volume = scene().CreateObject("Volume");
    volume.SetTag("CamTrigger");
    auto& collider = volume.AddComponent<platform::BoxCollider>();
    GameObject& other = scene().CreateObject("Other");
    auto& untagged = other.AddComponent<platform::BoxCollider>();
    Run(0.1);

    // The handler is called directly, so no collision has to be simulated. A collider without the
    // tag must not start the sequence.
    passenger.OnTriggerEnter(untagged);
    EXPECT_FALSE(passenger.lookingSequence());
    struct Step {
        double at;  // seconds after the first volume
        bool enter;
        const char* looks;
    };
    // The first volume turns the target to the driver between 1 and 4 s. Had the one at 5.0
    // counted, the target would be the driver from about 6 to 9 s, which the check at 6.5 rules
    // out. The one at 12.1 counts again.
    const Step steps[] = {
        {0.0, true, "Forward"},  {0.9, false, "Forward"}, {1.1, false, "Driver"},
        {3.9, false, "Driver"},  {4.1, false, "Forward"}, {5.0, true, "Forward"},
        {6.5, false, "Forward"},  // the second volume came too soon
        {12.1, true, "Forward"}, {13.2, false, "Driver"},
    };
    double now = 0.0;
    for (const Step& step : steps) {
        Run(step.at - now);
        now = step.at;
        if (step.enter) {
            passenger.OnTriggerEnter(collider);
        }
        EXPECT_EQ(passenger.Target->gameObject().name(), step.looks) << "at " << now << " s";
    }
    // The look point chases the driver and the head turns to it.
    Run(1.0);
    // This is 2.1 s after the last volume, still inside the look at the driver. The point started
    // almost 10 m away, so it must really have travelled.
    EXPECT_LT(glm::distance(passenger.lookObj->position(), passenger.LookDriver->position()), 0.1f);
    EXPECT_LT(passenger.animator->GetBoneTransform(HumanBone::Head)->forward().x, -0.5f);
}

TEST_F(CharacterIkTest, TheMenuFigureWatchesTheCrowOnceOneHasCome) {
    mudtruck::ToviMenuIK& figure = Figure<mudtruck::ToviMenuIK>("Tovi");
    figure.rightHandObj = &Point("Knee", {0.1f, 0.15f, 0.35f});
    scene().CreateObject("Crow").transform().SetPosition({3.0f, 2.0f, 3.0f});  // not a copy
    Run(0.1);
    const auto facing = [&] {
        return figure.animator->GetBoneTransform(HumanBone::Head)->forward();
    };
    EXPECT_FALSE(figure.lookObj);
    // The plain crow stands to the right at x 3, z 3, so a match on it would have pulled the
    // forward vector well away from z.
    EXPECT_GT(facing().z, 0.99f) << "the head follows the pose alone";

    GameObject& crow = scene().CreateObject("Crow(Clone)");
    crow.transform().SetPosition({-3.0f, 0.7f, 3.0f});
    Run(0.1);
    EXPECT_EQ(figure.lookObj.get(), &crow.transform());
    EXPECT_LT(facing().x, -0.5f);
    // The hand rests on its point all along.
    EXPECT_LT(
        glm::distance(Bone(figure.animator, HumanBone::RightHand), figure.rightHandObj->position()),
        1e-3f);

    scene().Destroy(crow);
    // The new copy has the same name but stands on the other side, so both the pointer and the
    // sign of the facing show that the figure let go of the destroyed one.
    GameObject& next = scene().CreateObject("Crow(Clone)");
    next.transform().SetPosition({3.0f, 0.7f, 3.0f});
    Run(0.1);
    EXPECT_EQ(figure.lookObj.get(), &next.transform());
    EXPECT_GT(facing().x, 0.5f);
}

TEST_F(CharacterIkTest, TheCrowArrivesAfterItsDelayAndSitsOnThePerch) {
    GameObject& original = scene().CreateObject("Crow");
    scene().CreateObject("Wing L", &original.transform());
    auto& flight = scene().CreateObject("Flight").AddComponent<mudtruck::CrowFlight>();
    flight.Crow = &original;
    flight.FlyFrom = &Point("From", {9.0f, 7.0f, 4.0f});
    flight.Perch = &Point("Perch", {-0.5f, 0.4f, 3.0f});
    flight.delay = 1.0f;
    flight.flightSeconds = 2.0f;
    Run(0.9);
    // The original named Crow is in the scene already; only the copy, which appears after the
    // delay, has this name.
    EXPECT_EQ(scene().Find("Crow(Clone)"), nullptr);
    Run(0.2);
    GameObject* crow = scene().Find("Crow(Clone)");
    ASSERT_NE(crow, nullptr);
    // About 0.1 s of the 2 s flight is over. The whole way is about 11.6 m, so an even pace would
    // have covered about 0.6 m.
    EXPECT_LT(glm::distance(crow->transform().position(), flight.FlyFrom->position()), 1.5f);
    Run(1.0);
    const glm::vec3 between = crow->transform().position();
    EXPECT_GT(glm::distance(between, flight.Perch->position()), 0.1f);
    Run(1.1);
    // At 3.2 s the delay and flight, 3.0 s together, are over, so the crow must be exactly on the
    // perch and its copied wing level.
    EXPECT_LT(glm::distance(crow->transform().position(), flight.Perch->position()), 1e-4f);
    EXPECT_NEAR(crow->transform().Find("Wing L")->localEulerAngles().z, 0.0f, 1e-3f) << "folded";
}

}  // namespace
