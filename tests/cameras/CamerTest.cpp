/*
 * Checks the camera's view selector in two layers. The arithmetic of dragging and turning back
 * runs through static functions that need no scene. The fixture tests call Build first, switch
 * views, and then compare the target, the parents of camera and rig, and the state of the follower
 * and the cover. Outside the cab the main camera has no parent and the rig belongs to the truck;
 * in the cab the camera hangs on the rig's rotator and the rig on the head point.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/CamCover.h"
#include "cameras/Camer.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"
#include "vdx/VDX_Camera.h"

namespace {

using mudtruck::Camer;

constexpr double kFrame = 0.02;

// A truck with its view points and camera rig, a main camera with a chase follower and the
// selector on the display root, built by hand.
class CamerTest : public EngineTestBase {
protected:
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    platform::Transform& Point(const char* name, platform::Transform& parent, glm::vec3 at) {
        platform::GameObject& object = scene().CreateObject(name, &parent);
        object.transform().SetLocalPosition(at);
        return object.transform();
    }

    // `head` says whether the truck has a driver's head point the scene hands the selector.
    Camer& Build(bool head) {
        platform::GameObject& truckObject = scene().CreateObject("Truck");
        truckObject.SetTag("Player");
        truck = &truckObject.transform();
        // Off the origin and turned by 30 degrees, so a local position or heading mistaken for a
        // world one gives a different result.
        truck->SetPositionAndRotation({10.0f, 0.0f, 5.0f}, platform::Euler(0.0f, 30.0f, 0.0f));
        Point("CamSolPos", *truck, {0.0f, 1.5f, 0.0f});
        Point("CamHeadPos", *truck, {0.0f, 2.4f, 4.0f});
        Point("CamSearchPos", *truck, {0.0f, 5.0f, -2.0f});
        platform::Transform& rig = Point("CamObj", *truck, {0.0f, 1.5f, 0.0f});
        // The inner call runs first and its result is the parent: CamObj holds CamRotator, which
        // holds CamFollower, both at zero offset. The cycle test looks for the rotator as CamObj's
        // first child.
        Point("CamFollower", Point("CamRotator", rig, {}), {});
        platform::GameObject& camera = scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();
        follower = &camera.AddComponent<mudtruck::VDX_Camera>();
        mainCamera = &camera.transform();
        Camer& camer = scene().CreateObject("Canvas").AddComponent<Camer>();
        // The one reference handed over, set before the first frame runs; the tests expect the
        // selector to find CamObj, CamRotator and its starting target without help.
        if (head) {
            camer.DriverHead = &Point("Eyes", *truck, {-0.5f, 2.2f, 2.4f});
        }
        engine.Frame(kFrame);
        return camer;
    }

    // Build adds no CamCover itself, so one has to be on the camera by the time this is called;
    // otherwise it dereferences null.
    mudtruck::CamCover& Cover() {
        return *mainCamera->gameObject().GetComponent<mudtruck::CamCover>();
    }

    platform::Engine engine;
    platform::Transform* truck = nullptr;
    platform::Transform* mainCamera = nullptr;
    mudtruck::VDX_Camera* follower = nullptr;
};

TEST(CamerDragTest, ThePointerTurnsTheViewAndTheCabLimitsIt) {
    const struct {
        float yaw, fromX, toX, seconds;
        bool driverView;
        float expected;
    } cases[] = {
        {0.0f, 500.0f, 400.0f, 0.02f, false, 2.0f},     // 100 px to the left turns +2
        {0.0f, 400.0f, 500.0f, 0.02f, false, -2.0f},    // and to the right the other way
        {34.0f, 500.0f, 400.0f, 0.02f, true, 35.0f},    // reaching 36 in the cab stops at 35
        {34.0f, 500.0f, 400.0f, 0.02f, false, 36.0f},   // outside it does not
        {319.0f, 500.0f, 400.0f, 0.02f, true, 325.0f},  // reaching 321 jumps to 325
        {198.0f, 500.0f, 400.0f, 0.02f, true, 200.0f},  // the back half is not limited
        {0.0f, 400.0f, 500.0f, 0.02f, true, -1.0f},     // just right of ahead holds at -1
        {0.0f, 500.0f, 400.0f, 0.0f, false, 0.0f},      // paused: no turn
    };
    for (const auto& c : cases) {
        // The turn is pixels to the left times seconds: 34 + 100 × 0.02 = 36, which the cab cuts
        // to 35. With no time passed the product is zero, however far the pointer went.
        EXPECT_NEAR(Camer::DragYaw(c.yaw, c.fromX, c.toX, c.seconds, c.driverView), c.expected,
                    1e-4f)
            << "from " << c.yaw << " over " << c.fromX - c.toX << " px";
    }
}

TEST(CamerDragTest, TheViewTurnsBackTheShorterWayAtFortyDegreesASecond) {
    const struct {
        float yaw, seconds, expected;
    } cases[] = {
        {10.0f, 0.1f, 6.0f},    {350.0f, 0.1f, 354.0f},  // towards 360, not back through 180
        {180.0f, 0.1f, 176.0f}, {181.0f, 0.1f, 185.0f},
        {2.0f, 0.1f, 0.0f},  // closer than a step: lands exactly
        {358.0f, 0.1f, 360.0f},
    };
    for (const auto& c : cases) {
        // Forty degrees a second for 0.1 s is a step of 4, so 10 becomes 6. Up to 180 the goal is
        // 0, above it 360, and the result stays 360 rather than wrapping to 0.
        EXPECT_NEAR(Camer::TurnBack({0.0f, c.yaw, 0.0f}, c.seconds).y, c.expected, 1e-4f)
            << "from " << c.yaw;
    }
}

TEST_F(CamerTest, TheButtonCyclesTheViewsWithTheFollowerAndCoverOffOnlyInTheCab) {
    Camer& camer = Build(true);
    ASSERT_TRUE(camer.enabled());
    EXPECT_EQ(camer.Target.get(), truck->Find("CamSolPos"));
    EXPECT_EQ(&camer.CamRotator->gameObject(), &truck->Find("CamObj")->GetChild(0).gameObject());
    // The second round starts from what the first left behind, so a parent or a disabled follower
    // that was not restored fails here.
    for (int round = 0; round < 2; ++round) {
        camer.CamChanger();
        EXPECT_EQ(camer.Target.get(), truck->Find("CamHeadPos"));
        EXPECT_EQ(camer.lastState, 1);
        EXPECT_FLOAT_EQ(follower->distance, 1.5f);
        EXPECT_FLOAT_EQ(follower->height, 0.5f);
        camer.CamChanger();
        // An empty target goes with the cab view, where the rig hangs on the head point instead of
        // gliding to a view point.
        EXPECT_EQ(camer.Target.get(), nullptr);
        EXPECT_EQ(camer.lastState, 3);
        EXPECT_FALSE(follower->enabled());
        EXPECT_FALSE(Cover().work);
        EXPECT_EQ(mainCamera->parent(), camer.CamRotator.get());
        EXPECT_EQ(camer.CamObj->parent(), camer.DriverHead.get());
        camer.CamChanger();
        EXPECT_EQ(camer.Target.get(), truck->Find("CamSolPos"));
        EXPECT_EQ(camer.lastState, 0);
        EXPECT_TRUE(follower->enabled()) << "the free camera needs its follower again";
        EXPECT_TRUE(Cover().work) << "the cover works again outside the cab";
        EXPECT_EQ(mainCamera->parent(), nullptr);
        EXPECT_EQ(camer.CamObj->parent(), truck);
    }
}

TEST_F(CamerTest, TheAnchorSearchIgnoresTheButtonAndReturnsToTheLastView) {
    Camer& camer = Build(true);
    camer.ActiveSelector(3);
    camer.ActiveSelector(2);
    EXPECT_EQ(camer.Target.get(), truck->Find("CamSearchPos"));
    // View 2 is not recorded, so lastState still names the view to go back to when the search
    // ends.
    EXPECT_EQ(camer.lastState, 3);
    EXPECT_TRUE(follower->enabled());
    EXPECT_EQ(mainCamera->parent(), nullptr);
    camer.CamChanger();
    EXPECT_EQ(camer.Target.get(), truck->Find("CamSearchPos"));
    camer.ActiveSelector(camer.lastState);
    EXPECT_EQ(camer.Target.get(), nullptr);
    EXPECT_EQ(mainCamera->parent(), camer.CamRotator.get());
}

TEST_F(CamerTest, TheDriverViewStandsOnTheSparePointWhileTheHeadIsHidden) {
    Camer& camer = Build(true);
    // Copied before the head is hidden, since the expected spot is worked out from it. No frame
    // runs after the switch, so the checks also show that the camera is placed at once, without a
    // glide.
    const glm::vec3 head = camer.DriverHead->position();
    camer.DriverHead->gameObject().SetActive(false);
    camer.ActiveSelector(3);
    const platform::Transform& spare = *camer.CamObj->parent();
    EXPECT_NE(&spare, camer.DriverHead.get());
    EXPECT_EQ(spare.parent(), truck);
    EXPECT_LT(glm::distance(spare.position(), head - glm::vec3(0.0f, 0.4f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(mainCamera->position(), spare.position()), 1e-4f);
    // The spare point keeps the truck's heading.
    EXPECT_NEAR(glm::dot(mainCamera->forward(), truck->forward()), 1.0f, 1e-4f);
}

TEST_F(CamerTest, WithoutAHeadPointTheDriverViewIsLeftOut) {
    Camer& camer = Build(false);
    EXPECT_EQ(camer.DriverPoint(), nullptr);
    // With no driver point the request changes neither the target nor lastState, so the next press
    // still counts on from 0.
    camer.ActiveSelector(3);
    EXPECT_EQ(camer.Target.get(), truck->Find("CamSolPos")) << "the view stays";
    EXPECT_EQ(camer.lastState, 0);
    camer.CamChanger();
    camer.CamChanger();
    EXPECT_EQ(camer.Target.get(), truck->Find("CamSolPos")) << "1 steps straight back to 0";
    EXPECT_TRUE(follower->enabled());
}

TEST_F(CamerTest, TheRigGlidesToItsViewPointAndSnapsWhenClose) {
    Camer& camer = Build(true);
    platform::Transform& rig = *camer.CamObj;
    const platform::Transform& goal = *truck->Find("CamHeadPos");
    camer.ActiveSelector(1);
    const float before = glm::distance(rig.position(), goal.position());
    engine.Frame(0.1);  // 0.1 s × 5: half the way
    EXPECT_NEAR(glm::distance(rig.position(), goal.position()), before * 0.5f, 1e-3f);
    // About 2.05 m of 4.1 m remain. A frame covers 0.02 × 5 = 0.1 of the rest, so some 36 frames
    // bring the rig within 5 cm, and the exact comparison then rests on the final jump.
    for (int i = 0; i < 200; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_EQ(rig.position(), goal.position()) << "within 5 cm it jumps onto the point";
}

}  // namespace
