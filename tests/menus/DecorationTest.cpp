/*
 * Checks the menu's moving parts and its screen scaling. The scaling rule is a plain function
 * tested without an engine; the fan and the shaker run in a scene, frame by frame, and are judged
 * by the angle or the motor switch they leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MenuTestBase.h"
#include "menus/MenuShaker.h"
#include "menus/Scaler.h"
#include "menus/UIFan.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace {

using mudtruck::MenuShaker;

class DecorationTest : public MenuTestBase {};

TEST(ScalerMatch, OnlyScreensAtLeastTwiceAsWideAsHighKeepTheHeight) {
    struct Screen {
        int width;
        int height;
        float match;
    };
    // 1440 x 720 is exactly twice as wide and gives 1, while one pixel less gives 0. A height of
    // zero gives 0 as well.
    const Screen screens[] = {{1280, 720, 0}, {2400, 1080, 1}, {1440, 720, 1},
                              {1439, 720, 0}, {720, 1280, 0},  {1280, 0, 0}};
    for (const Screen& s : screens) {
        EXPECT_EQ(mudtruck::Scaler::MatchFor(s.width, s.height), s.match)
            << s.width << " x " << s.height;
    }
}

TEST_F(DecorationTest, TheFanTurnsHalfATurnPerSecondOfGameTime) {
    platform::GameObject& fan = scene().CreateObject("Fan");
    fan.AddComponent<mudtruck::UIFan>();
    Run(0.5);
    // 180 degrees per second for half a second is 90. The second run, with game time stopped, has
    // to leave it there.
    EXPECT_NEAR(fan.transform().localEulerAngles().z, 90.0f, 0.01f);
    platform::Time::SetTimeScale(0.0f);
    Run(0.5);
    EXPECT_NEAR(fan.transform().localEulerAngles().z, 90.0f, 0.01f);
}

TEST_F(DecorationTest, TheShakerPulsesTheHingeMotorInShortRandomBursts) {
    platform::GameObject& flap = scene().CreateObject("Flap");
    flap.AddComponent<platform::Rigidbody>();
    auto& hinge = flap.AddComponent<platform::HingeJoint>();
    flap.AddComponent<MenuShaker>();
    // Frames much shorter than a pulse, so each burst is seen from start to end.
    constexpr double kStep = 0.001;
    int switches = 0;
    int longestOn = 0;
    int run = 0;
    bool wasOn = false;
    for (int frame = 0; frame < 1000; ++frame) {
        engine.Frame(kStep);
        // Length of the current stretch in frames, counting the one that began it.
        run = hinge.useMotor == wasOn ? run + 1 : 1;
        switches += hinge.useMotor != wasOn ? 1 : 0;
        wasOn = hinge.useMotor;
        if (wasOn) {
            longestOn = std::max(longestOn, run);
        }
    }
    // The loop covers 1000 frames of 1 ms, so one second. Bursts of at most 40 ms make at least
    // 25, those of at least 20 ms make at most 50, and each burst switches the motor on and off,
    // hence the factor of two.
    EXPECT_GE(switches, 2 * 25) << "at most 40 ms per burst";
    EXPECT_LE(switches, 2 * 50) << "at least 20 ms per burst";
    // The motor stays on for at most 20 ms, with one frame to spare for rounding.
    EXPECT_LE(longestOn, 21);
}

TEST_F(DecorationTest, AShakerWithoutAHingeSaysSoAndDoesNothing) {
    // The message is expected, so it is kept out of the test output.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    auto& shaker = scene().CreateObject("Sign").AddComponent<MenuShaker>();
    Run(0.5);
    EXPECT_TRUE(log.Contains("MenuShaker on 'Sign'"));
    EXPECT_FALSE(shaker.shaking());
}

}  // namespace
