/*
 * Turns the on-screen steering wheel with made-up pointer events and reads back its angle, input
 * and picture. Events go straight to the wheel's handlers, while Frame lets it update what is
 * shown and turn back when released. Angles count up counter-clockwise, but input is positive to
 * the right, so the two have opposite signs.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestBase.h"
#include "support/InputEvents.h"
#include "vdx/VDX_UISteeringWheelController.h"

namespace {

using mudtruck::VDX_UISteeringWheelController;

constexpr glm::vec2 kCentre{300.0f, 200.0f};
constexpr double kFrame = 0.02;

class SteeringWheelTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        platform::GameObject& object =
            platform::SceneManager::ActiveScene().CreateObject("Steering Wheel");
        object.transform().SetPosition({kCentre, 0.0f});
        object.AddComponent<platform::RectTransform>().sizeDelta = {200.0f, 200.0f};
        wheel = &object.AddComponent<VDX_UISteeringWheelController>();
        engine.Frame(kFrame);
    }
    // A pointer event `radius` pixels from the centre at `degrees` (counter-clockwise from
    // the right).
    static platform::PointerEvent At(float degrees, int pointer = 0, float radius = 80.0f) {
        const float radians = glm::radians(degrees);
        return testsupport::PointerAt(
            kCentre + radius * glm::vec2(std::cos(radians), std::sin(radians)), pointer);
    }
    // Drags the held pointer round from `from` to `to` degrees in steps of 30.
    void Turn(float from, float to, int pointer = 0) {
        // The first event lies one step past `from`, where the pointer already is. The ends must
        // be a multiple of 30 degrees apart for the last event to land on `to`. Short steps also
        // keep the direction clear, which a single jump of 180 degrees would not.
        const float step = to > from ? 30.0f : -30.0f;
        for (float a = from + step; step > 0 ? a <= to : a >= to; a += step) {
            wheel->OnDrag(At(a, pointer));
        }
    }

    platform::Engine engine;
    VDX_UISteeringWheelController* wheel = nullptr;
};

TEST_F(SteeringWheelTest, TurningTheWheelSteersAndItStopsAtItsLimit) {
    wheel->OnPointerDown(At(90.0f));
    // Input is the clockwise turn divided by 270 degrees. From the grab at 90, going to 0 gives 90
    // / 270 = 1/3. The turn past 270 is thrown away, so 90 degrees back from the limit leaves 180
    // / 270 = 2/3, and a further 360 back ends at -180 / 270 = -2/3.
    const std::pair<float, float> turns[] = {
        {0.0f, 1.0f / 3.0f},     // a quarter turn clockwise: a third right
        {-180.0f, 1.0f},         // three quarters: full right
        {-360.0f, 1.0f},         // held at the limit
        {-270.0f, 2.0f / 3.0f},  // turning back leaves the limit at once
        {90.0f, -2.0f / 3.0f},
    };
    float from = 90.0f;
    for (const auto& [to, input] : turns) {
        Turn(from, to);
        from = to;
        engine.Frame(kFrame);
        EXPECT_NEAR(wheel->input(), input, 1e-4f) << "turned to " << to;
        // The picture turns with it: counter-clockwise for a left turn.
        const float shown = glm::radians(-input * 270.0f);
        // Comparing the turned x axis with cosine and sine avoids trouble with angles that wrap
        // round.
        const glm::vec3 spoke = wheel->transform().localRotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(spoke.x, std::cos(shown), 1e-4f) << "turned to " << to;
        EXPECT_NEAR(spoke.y, std::sin(shown), 1e-4f) << "turned to " << to;
    }
}

TEST_F(SteeringWheelTest, LetGoItTurnsBackToTheCentre) {
    wheel->OnPointerDown(At(90.0f));
    Turn(90.0f, -90.0f);
    wheel->OnPointerUp(At(-90.0f));
    engine.Frame(kFrame);
    // The wheel returns at 400 degrees per second, 8 in a frame of 0.02 s, so the first frame
    // takes it from -180 to -172.
    EXPECT_NEAR(wheel->steeringWheelAngle(), -180.0f + 400.0f * float(kFrame), 1e-3f);
    // Thirty more frames allow 240 degrees for the remaining 172; the exact zeros below show that
    // it stops at the centre without overshooting.
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_EQ(wheel->steeringWheelAngle(), 0.0f);
    EXPECT_EQ(wheel->input(), 0.0f);
}

TEST_F(SteeringWheelTest, OnlyThePointerThatGrabbedItTurnsIt) {
    wheel->OnPointerDown(At(90.0f, 1));
    // The second pointer presses, drags and lifts while the first holds the wheel, and none of it
    // may turn the wheel or release it.
    wheel->OnPointerDown(At(0.0f, 2));
    Turn(0.0f, -90.0f, 2);
    wheel->OnPointerUp(At(-90.0f, 2));
    EXPECT_TRUE(wheel->pressing());
    EXPECT_EQ(wheel->steeringWheelAngle(), 0.0f);
    Turn(90.0f, 180.0f, 1);
    EXPECT_NEAR(wheel->steeringWheelAngle(), 90.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, APointerAtTheCentreTurnsNothingUntilItMovesOut) {
    platform::PointerEvent centre = At(0.0f);
    centre.position = kCentre + glm::vec2(1.0f, 1.0f);  // inside the dead zone
    wheel->OnPointerDown(centre);
    // The first drag outside the dead zone only sets the angle to measure from. Counting from the
    // press, which lies at 45 degrees, would have turned the wheel by -45.
    wheel->OnDrag(At(0.0f));
    EXPECT_EQ(wheel->steeringWheelAngle(), 0.0f);
    Turn(0.0f, 60.0f);
    EXPECT_NEAR(wheel->steeringWheelAngle(), 60.0f, 1e-3f);
}

}  // namespace
