// The player's camera on a real stage: the camera button's views, following while driving,
// looking round with a drag and the keyboard's ways to the same.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "GameRig.h"
#include "RouteDriver.h"
#include "cameras/CamCover.h"
#include "cameras/Camer.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "truck/VDX_CarControllerV3.h"
#include "vdx/VDX_Camera.h"

namespace {

class CameraDriveTest : public GameRig {
protected:
    static constexpr int kStage = 2;

    void SetUp() override {
        GameRig::SetUp();
        // The first two stages are tutorials that start in park and lock controls.
        platform::PreferenceStore::SetInt("Stage", kStage);
        Boot(kPack2);
        Frames(2);
        camer = Object("Canvas").GetComponent<mudtruck::Camer>();
        ASSERT_NE(camer, nullptr);
        camera = &platform::Camera::main()->transform();
        follower = camera->gameObject().GetComponent<mudtruck::VDX_Camera>();
        truck = &scene().FindWithTag("Player")->transform();
    }

    // The view the selector shows: 0, 1, 2 by its target, 3 with the camera in the cab.
    int View() {
        if (!camer->Target) {
            return camera->IsChildOf(*truck) ? 3 : -1;
        }
        const std::string name = camer->Target->gameObject().name();
        return name == "CamSolPos" ? 0 : name == "CamHeadPos" ? 1 : name == "CamSearchPos" ? 2 : -1;
    }

    float RotatorYaw() {
        return platform::DeltaAngle(0.0f, camer->CamRotator->localEulerAngles().y);
    }

    // Drives along the stage's road for `seconds`, noting the camera's farthest distance
    // from the truck.
    float DriveFor(double seconds) {
        const auto& car = *truck->gameObject().GetComponent<mudtruck::VDX_CarControllerV3>();
        ClickAt(Middle("Drive Controls/TorqShift") + glm::vec2(40.0f, 0.0f));  // four-wheel drive
        RouteDriver driver(Object("Stage" + std::to_string(kStage)));
        float farthest = 0.0f;
        RunUntil(
            [&] {
                driver.Steer(*truck, car.speed);
                farthest = std::max(farthest, glm::distance(camera->position(), truck->position()));
                return false;
            },
            seconds);
        return farthest;
    }

    mudtruck::Camer* camer = nullptr;
    platform::Transform* camera = nullptr;
    mudtruck::VDX_Camera* follower = nullptr;
    platform::Transform* truck = nullptr;
};

TEST_F(CameraDriveTest, TheButtonCyclesTheViewsAndTheCameraFollowsAfterTheDriverView) {
    EXPECT_EQ(View(), 0);
    const float chaseDistance = follower->distance;
    ASSERT_NE(Find("Stage" + std::to_string(kStage) + "/FlyOver"), nullptr)
        << "the stage opens with its fly-over";
    Click("Canvas/CameraButton");
    EXPECT_EQ(Find("Stage" + std::to_string(kStage) + "/FlyOver"), nullptr) << "a tap ends it";
    EXPECT_EQ(View(), 1);
    EXPECT_FLOAT_EQ(follower->distance, 1.5f);
    Click("Canvas/CameraButton");
    ASSERT_EQ(View(), 3);
    EXPECT_FALSE(follower->enabled());
    EXPECT_FALSE(camera->gameObject().GetComponent<mudtruck::CamCover>()->work);
    // In the cab: at the seated driver's head point, or 0.4 m under it while the driver figure
    // is hidden (at the lowest quality).
    const platform::Transform& head =
        Object("Truck/Chassis/Cab Crew/Driver/DriverHeadCamera").transform();
    const glm::vec3 eyes = head.gameObject().activeInHierarchy()
                               ? head.position()
                               : head.position() - glm::vec3(0.0f, 0.4f, 0.0f);
    EXPECT_LT(glm::distance(camera->position(), eyes), 0.01f);
    EXPECT_GT(glm::dot(camera->forward(), truck->forward()), 0.99f);
    Click("Canvas/CameraButton");
    EXPECT_EQ(View(), 0);
    EXPECT_TRUE(follower->enabled());
    EXPECT_TRUE(camera->gameObject().GetComponent<mudtruck::CamCover>()->work);
    EXPECT_EQ(camera->parent(), nullptr);
    EXPECT_EQ(follower->distance, chaseDistance) << "view 0 follows from as far as before";

    const glm::vec3 start = truck->position();
    EXPECT_LT(DriveFor(10.0), 20.0f);
    EXPECT_GT(glm::distance(truck->position(), start), 20.0f) << "the truck drove on";
}

TEST_F(CameraDriveTest, ADragOnBareScreenTurnsTheViewWhichTurnsBackThreeSecondsLater) {
    const glm::vec2 bare(640.0f, 500.0f);
    ASSERT_EQ(platform::EventSystem::RaycastTop(scene(), bare)->gameObject().name(), "DragArea");
    const auto at = [](glm::vec2 p) {
        return R"("pointer": [)" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
    };
    const auto frame = [](int ahead) {
        return R"({"frame": )" + std::to_string(platform::Time::frameCount() + ahead) + ", ";
    };
    // Pressed, moved 300 px to the left over three frames, let go.
    std::string events = frame(0) + at(bare) + R"(, "action": "press"})";
    for (int i = 1; i <= 3; ++i) {
        events +=
            ", " + frame(i) + at(bare - glm::vec2(100.0f * i, 0.0f)) + R"(, "action": "move"})";
    }
    events += ", " + frame(4) + at(bare - glm::vec2(300.0f, 0.0f)) + R"(, "action": "release"})";
    std::string error;
    auto script = platform::InputScript::Parse(R"({"events": [)" + events + "]}", error);
    ASSERT_TRUE(script) << error;
    engine->SetInputScript(std::move(*script));
    Frames(6);
    EXPECT_FALSE(camer->dragging());
    // 300 px at 1/60 s a frame: 5 degrees towards the left.
    EXPECT_NEAR(RotatorYaw(), 5.0f, 0.2f);
    Run(2.5);
    EXPECT_NEAR(RotatorYaw(), 5.0f, 0.2f) << "still turned within the three seconds";
    Run(1.0);
    EXPECT_NEAR(RotatorYaw(), 0.0f, 1e-3f);
}

TEST_F(CameraDriveTest, KeysPressTheCameraButtonAndXSelectsTheDriverView) {
    Tap("x");
    EXPECT_EQ(View(), 3);
    const auto* events = scene().FindObjectOfType<platform::EventSystem>();
    const platform::GameObject& button = Object("Canvas/CameraButton");
    for (int tabs = 0;
         tabs < 40 && (events->focused() == nullptr || &events->focused()->gameObject() != &button);
         ++tabs) {
        Tap("tab");
    }
    ASSERT_NE(events->focused(), nullptr);
    ASSERT_EQ(&events->focused()->gameObject(), &button);
    Tap("return");
    EXPECT_EQ(View(), 0);
}

}  // namespace
