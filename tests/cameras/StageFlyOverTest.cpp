/*
 * Checks that a stage's opening flight removes itself, either when its path is flown or when the
 * player presses something. Flight builds the object with its path, the engine runs the frames,
 * and looking the object up by name tells whether it is still there.
 */
#include <gtest/gtest.h>

#include "cameras/CamCast.h"
#include "cameras/StageFlyOver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace {

class StageFlyOverTest : public EngineTestBase {
protected:
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    // A two-second flight between two points.
    platform::GameObject& Flight() {
        platform::GameObject& flight = scene().CreateObject("FlyOver");
        mudtruck::CamCast& cast = flight.AddComponent<mudtruck::CamCast>();
        for (const glm::vec3 at : {glm::vec3(0.0f, 30.0f, 100.0f), glm::vec3(0.0f, 6.0f, -11.0f)}) {
            platform::Transform& stop =
                scene().CreateObject("Stop", &flight.transform()).transform();
            stop.SetPosition(at);
            cast.Path.push_back(&stop);
        }
        // Half the path a second makes 2 s, or 100 frames of 0.02 s.
        cast.speed = 0.5f;
        flight.AddComponent<mudtruck::StageFlyOver>();
        return flight;
    }

    bool Flying() { return scene().Find("FlyOver") != nullptr; }

    platform::Engine engine;
};

TEST_F(StageFlyOverTest, TheFlightEndsAtThePathsEnd) {
    Flight();
    for (int i = 0; i < 95; ++i) {
        engine.Frame(0.02);
    }
    EXPECT_TRUE(Flying()) << "1.9 s of 2";
    // Six more frames reach 2.02 s, just past the end, so the flight has to be gone almost at
    // once.
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.02);
    }
    EXPECT_FALSE(Flying());
}

TEST_F(StageFlyOverTest, AKeyAClickOrATouchSkipsIt) {
    const std::function<void()> presses[] = {
        [] { platform::Input::PressKey("space"); },
        [] { platform::Input::PressMouseButton(0); },
        [] {
            platform::Input::SetTouches({platform::Touch{3, {100.0f, 100.0f}}});
        },
    };
    EXPECT_FALSE(mudtruck::StageFlyOver::SkipPressed());
    for (const auto& press : presses) {
        // Clears the press before, which would otherwise let the next kind pass without being
        // noticed itself.
        platform::Input::Reset();
        press();
        EXPECT_TRUE(mudtruck::StageFlyOver::SkipPressed());
    }
    // A finger already down since an earlier frame does not skip.
    platform::Input::Reset();
    // The touch above names no phase and counts as new; this one differs by being Stationary.
    platform::Input::SetTouches(
        {platform::Touch{3, {100.0f, 100.0f}, {}, platform::TouchPhase::Stationary}});
    EXPECT_FALSE(mudtruck::StageFlyOver::SkipPressed());
}

TEST_F(StageFlyOverTest, TheFlightGoesAtTheFirstKey) {
    Flight();
    std::string error;
    auto script = platform::InputScript::Parse(
        R"({"events": [{"frame": 5, "key": "space", "action": "tap"}]})", error);
    ASSERT_TRUE(script) << error;
    engine.SetInputScript(std::move(*script));
    // The flight must outlast each frame until the count reads 5. The frame run after that takes
    // the scripted key and has to remove the flight before it ends.
    while (platform::Time::frameCount() < 5) {
        engine.Frame(0.02);
        ASSERT_TRUE(Flying());
    }
    engine.Frame(0.02);
    EXPECT_FALSE(Flying());
}

}  // namespace
