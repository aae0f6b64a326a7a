#include <gtest/gtest.h>

#include <string>

#include "proving/ProvingGround.h"
#include "support/InputEvents.h"

namespace mudtruck::test {
namespace {

class ControlsTest : public ProvingGround {
protected:
    // Where the on-screen gas pedal is, in pixels from the bottom left.
    glm::vec2 GasPedal() { return testsupport::Centre(*scene().Find("VDX_MobileControls/Gas")); }
    void Play(const std::string& event) {
        auto script = testsupport::Script({event});
        ASSERT_TRUE(script);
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
            Play(testsupport::KeyEvent(0, "w", "press"));
        } else if (device == "game pad") {
            Play(R"({"frame": 0, "axis": "Vertical", "value": 1})");
        } else {
            Play(testsupport::PointerEvent(0, GasPedal(), "press"));
        }
        Seconds(4.0);
        EXPECT_GT(car().speed, 10.0f) << device;
    }
}

}  // namespace
}  // namespace mudtruck::test
