/*
 * Feeds JSON input scripts through the static Input state one frame at a time and checks what
 * Input reports on each frame. A script is parsed once; then BeginFrame and Apply run as a pair
 * per frame, and the queries after them see that frame's state. The other tests cover refusals:
 * scripts that don't parse, a file that can't be loaded, and links that Application won't open,
 * the last two checked through captured log lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/services/Application.h"
#include "support/EngineTestBase.h"

namespace {

using platform::Input;
using platform::InputScript;

class InputScriptTest : public EngineTestBase {
protected:
    // On a parse failure the test is marked as failed with the parser's reason, and an empty
    // script is returned, so the caller can go on without dereferencing an empty result.
    InputScript Parse(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return script ? std::move(*script) : InputScript{};
    }
    // Runs one frame's worth of input the way the engine does.
    void Frame(InputScript& script, uint64_t frame) {
        // Must come before Apply, because down, up and moved are answers about a single frame and
        // the script's events belong to the frame just begun.
        Input::BeginFrame();
        // Time follows from the frame number at 60 frames a second: frame 2 is 0.033 s, frame 3 is
        // 0.05 s, so the event timed at 0.05 falls due on frame 3.
        script.Apply(frame, double(frame) / 60.0);
    }
};

TEST_F(InputScriptTest, KeysAxesAndPointersArriveOnTheirFrames) {
    InputScript script = Parse(R"({"events": [
        {"frame": 1, "key": "n", "action": "tap"},
        {"frame": 2, "key": "up", "action": "press"},
        {"frame": 2, "axis": "Horizontal", "value": -2},
        {"time": 0.05, "key": "up", "action": "release"},
        {"frame": 4, "pointer": [100, 50], "action": "press"},
        {"frame": 5, "pointer": [120, 50], "action": "move"},
        {"frame": 6, "pointer": [120, 50], "action": "release"}]})");
    Frame(script, 0);
    EXPECT_FALSE(Input::anyKeyDown());
    Frame(script, 1);
    EXPECT_TRUE(Input::GetKeyDown("n"));
    Frame(script, 2);
    // The script has no release for "n": a tap supplies its own, one frame after its press.
    EXPECT_TRUE(Input::GetKeyUp("n"));
    EXPECT_TRUE(Input::GetKey("up"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);  // axes are clamped
    Frame(script, 3);                                // 0.05 s has passed
    EXPECT_TRUE(Input::GetKeyUp("up"));
    Frame(script, 4);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, platform::TouchPhase::Began);
    Frame(script, 5);
    EXPECT_EQ(Input::touches()[0].phase, platform::TouchPhase::Moved);
    EXPECT_EQ(Input::touches()[0].deltaPosition, glm::vec2(20, 0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 50));
    Frame(script, 6);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touches()[0].phase, platform::TouchPhase::Ended);
    Frame(script, 7);
    // The ended touch is still listed on frame 6, where its phase can be read, and is gone one
    // frame later.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, BadScriptsAreRefusedWithTheReason) {
    // Each pair holds a script and a fragment its error must contain, so a refusal for the wrong
    // reason fails too.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "events"},
        {R"({"events": [{"key": "n"}]})", "event 0"},
        {R"({"events": [{"frame": 1, "key": "n", "action": "hold"}]})", "hold"},
        {R"({"events": [{"frame": 1}]})", "key"},
        {R"({"events": [{"frame": 1, "pointer": [1]}]})", "pointer"},
        {R"({"events": [{"frame": -3, "key": "n"}]})", "frame"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        EXPECT_THAT(error, ::testing::HasSubstr(reason)) << text;
    }
}

TEST_F(InputScriptTest, AMissingFileIsOneLogLine) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    EXPECT_FALSE(InputScript::Load("/nonexistent/drive.json"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("/nonexistent/drive.json"));
}

TEST_F(InputScriptTest, LinksThatCouldBeOptionsOrAreHeadlessAreNotOpened) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    // Headless mode is off at first, so these refusals come from the links themselves and not from
    // the mode.
    platform::Application::SetHeadless(false);
    EXPECT_FALSE(platform::Application::OpenURL("--help"));
    EXPECT_FALSE(platform::Application::OpenURL("market://details?id=x\nrm"));
    EXPECT_FALSE(platform::Application::OpenURL(""));
    platform::Application::SetHeadless(true);
    EXPECT_FALSE(platform::Application::OpenURL("market://details?id=com.example.truck"));
    // Four refused calls leave one line each, so index 3 is the headless one.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_THAT(log.Lines()[3].text, ::testing::HasSubstr("headless"));
}

}  // namespace
