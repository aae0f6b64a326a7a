// The hot-engine hint on the gear lever of the game's own stage display.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "GameRig.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/TemplateLibrary.h"
#include "stage/GameEngine.h"
#include "story/ImlecKaydirici.h"
#include "truck/VDX_CarControllerV3.h"

namespace {

class GearHintTest : public GameRig {};

TEST_F(GearHintTest, AnOverheatingEngineShowsTheHintSlidingOverTheLever) {
    Boot(kPack2);
    Frames(2);
    auto& car = *scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    ASSERT_TRUE(car.DikkatHandle) << "the stage display builds the hint";
    platform::GameObject& hint = *car.DikkatHandle;
    EXPECT_TRUE(hint.transform().IsChildOf(Object("Drive Controls/GearLever").transform()));
    EXPECT_FALSE(hint.activeSelf());

    // 470 must bring the hint up, and the 440 set further down must take it away, each within a
    // single frame.
    car.EngineHeat = 470.0f;
    Frames(1);
    ASSERT_TRUE(hint.activeInHierarchy());
    const auto* slide = hint.GetComponent<mudtruck::ImlecKaydirici>();
    ASSERT_NE(slide, nullptr);
    const glm::vec3 start = slide->StartPoint->position();
    const glm::vec3 end = slide->TargetPoint->position();
    // Measured before the ten frames, a sixth of a second, so that the later distance can show
    // movement towards the end point.
    const float before = glm::distance(hint.transform().position(), end);
    Frames(10);
    EXPECT_LT(glm::distance(hint.transform().position(), end), before) << "it slides to park";
    // Drive is at the bottom of the lever and park at the top.
    EXPECT_GT(end.y, start.y);

    car.EngineHeat = 440.0f;
    Frames(1);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(GearHintTest, APointerWithoutItsPointsStaysPutAndSaysSo) {
    Boot(kPack2);
    std::string error;
    const platform::GameObject* pointer = platform::TemplateLibrary::Get("GearHint", error);
    ASSERT_NE(pointer, nullptr) << error;
    // Copied straight from the template rather than built by the stage display, so nothing has
    // given this pointer its start and target points.
    platform::GameObject& copy = platform::ObjectCopier::Instantiate(*pointer, scene(), {});
    copy.transform().SetPosition({3.0f, 4.0f, 0.0f});
    // Capture starts just before the frames, so the count covers them alone. Exactly one error
    // over three frames means the pointer reports once and not on every frame; Silence keeps the
    // expected error out of the test output.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    Frames(3);
    EXPECT_EQ(copy.transform().position(), glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

}  // namespace
