#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RectTransform.h"
#include "proving/ProvingGround.h"

namespace mudtruck::test {
namespace {

class ControlsTest : public ProvingGround {
protected:
    // Where the on-screen gas pedal is, in pixels from the bottom left.
    glm::vec2 GasPedal() {
        const auto corners = scene()
                                 .Find("VDX_MobileControls/Gas")
                                 ->GetComponent<platform::RectTransform>()
                                 ->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    void Play(const std::string& event) {
        std::string error;
        auto script = platform::InputScript::Parse(R"({"events": [)" + event + "]}", error);
        ASSERT_TRUE(script.has_value()) << error;
        engine().SetInputScript(std::move(*script));
    }
};

// The keyboard, a game pad and the on-screen pedal each drive the truck, in the same run of
// the game: the on-screen controls' manager merges them.
TEST_F(ControlsTest, KeyboardGamePadAndTouchEachDriveTheTruck) {
    for (const std::string device : {"keyboard", "game pad", "touch"}) {
        Load();
        PlaceTruck({-30.0f, 0.05f, -28.0f});
        StartEngine();
        if (device == "keyboard") {
            Play(R"({"frame": 0, "key": "w", "action": "press"})");
        } else if (device == "game pad") {
            Play(R"({"frame": 0, "axis": "Vertical", "value": 1})");
        } else {
            const glm::vec2 pedal = GasPedal();
            Play(R"({"frame": 0, "pointer": [)" + std::to_string(pedal.x) + ", " +
                 std::to_string(pedal.y) + R"(], "action": "press"})");
        }
        Seconds(4.0);
        EXPECT_GT(car().speed, 10.0f) << device;
    }
}

}  // namespace
}  // namespace mudtruck::test
