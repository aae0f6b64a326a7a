/*
 * Drives widgets by keyboard alone and watches which one the event system has focused. Key feeds a
 * press and a release into Input as two separate frames and runs the event system after each,
 * Focused reads the result, and the button listeners write their names into a shared list. Tests
 * therefore compare two sequences: the order in which Tab visits widgets and the order in which
 * Return presses them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestBase.h"

namespace {

using platform::GameObject;
using ::testing::ElementsAre;

class KeyboardFocusTest : public UiTestBase {
protected:
    GameObject& canvas = MakeCanvas();

    // The name is captured by value, so each listener reports its own button after this call has
    // returned.
    platform::Button& MakeButton(const std::string& name, glm::vec2 at) {
        GameObject& object = MakeWidget(name, canvas, at, {100.0f, 50.0f});
        object.AddComponent<platform::Image>();
        auto& button = object.AddComponent<platform::Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // A key pressed and let go, each in a frame of its own.
    void Key(const std::string& key, bool shift = false) {
        platform::Input::BeginFrame();
        // Shift goes down in the same frame as the key and before it, so one pass of the event
        // system sees them together.
        if (shift) {
            platform::Input::PressKey("left shift");
        }
        platform::Input::PressKey(key);
        Pump();
        platform::Input::BeginFrame();
        platform::Input::ReleaseKey(key);
        platform::Input::ReleaseKey("left shift");
        Pump();
    }

    // An empty string stands for no focus, so tests can compare names without a null check.
    std::string Focused() {
        const auto* focused = scene.FindObjectOfType<platform::EventSystem>()->focused();
        return focused != nullptr ? focused->gameObject().name() : "";
    }

    std::vector<std::string> clicks;
};

// Rows come first, then left to right. The heights 160 and 150 count as one row, so x decides and
// "top left" at -200 precedes "top right" at 200. The button that is not interactable is never
// visited.
TEST_F(KeyboardFocusTest, TabWalksTheWidgetsInReadingOrderAndReturnPressesThem) {
    MakeButton("bottom", {0.0f, -150.0f});
    MakeButton("top right", {200.0f, 150.0f});
    MakeButton("top left", {-200.0f, 160.0f});  // a little higher, still the same row
    MakeButton("off", {0.0f, 0.0f}).interactable = false;
    Pump();
    EXPECT_EQ(Focused(), "");
    Key("return");
    EXPECT_TRUE(clicks.empty()) << "nothing is focused before the first Tab";

    std::vector<std::string> order;
    // Three buttons can take the focus, so the fourth Tab shows the wrap back to the first.
    for (int i = 0; i < 4; ++i) {
        Key("tab");
        order.push_back(Focused());
    }
    EXPECT_THAT(order, ElementsAre("top left", "top right", "bottom", "top left"));
    // Going backwards from the first button wraps to the last one.
    Key("tab", true);
    EXPECT_EQ(Focused(), "bottom");
    Key("return");
    EXPECT_THAT(clicks, ElementsAre("bottom"));
}

TEST_F(KeyboardFocusTest, APanelInFrontKeepsTheFocusAndAPointerPressDropsIt) {
    platform::Button& behind = MakeButton("behind", {0.0f, 0.0f});
    MakeButton("beside", {400.0f, 0.0f});
    Key("tab");
    ASSERT_EQ(Focused(), "behind");
    // No test code sets this colour, so the check pins the default tint for a focused button.
    EXPECT_EQ(behind.colors.selectedColor, glm::vec4(2.0f, 2.0f, 2.0f, 1.0f));

    // Created after the button and 300 units wide, the panel covers "behind" at the centre but
    // leaves "beside" free, which starts at x = 350 from the centre.
    GameObject& panel = MakeWidget("panel", canvas, {0.0f, 0.0f}, {300.0f, 300.0f});
    panel.AddComponent<platform::Image>();
    GameObject& inside = MakeWidget("inside", panel, {0.0f, 100.0f}, {100.0f, 50.0f});
    inside.AddComponent<platform::Image>();
    inside.AddComponent<platform::Button>().onClick.AddListener(
        [this] { clicks.push_back("inside"); });
    Key("return");
    EXPECT_TRUE(clicks.empty()) << "the focused button is covered now";
    std::vector<std::string> order;
    // "inside" lies 100 units higher than "beside" and so comes first; the third Tab wraps.
    for (int i = 0; i < 3; ++i) {
        Key("tab");
        order.push_back(Focused());
    }
    EXPECT_THAT(order, ElementsAre("inside", "beside", "inside")) << "the covered one is skipped";

    // This point is 360 right of and 240 above the screen centre, away from the panel and the
    // buttons, so the press hits nothing and only clears the focus.
    Click({1000.0f, 600.0f});
    EXPECT_EQ(Focused(), "");
}

TEST_F(KeyboardFocusTest, ReturnFlipsAToggleAndStepsAWholeNumberSliderLikeALever) {
    GameObject& toggleObject = MakeWidget("toggle", canvas, {0.0f, 200.0f}, {40.0f, 40.0f});
    toggleObject.AddComponent<platform::Image>();
    auto& toggle = toggleObject.AddComponent<platform::Toggle>();
    GameObject& leverObject = MakeWidget("lever", canvas, {0.0f, 0.0f}, {40.0f, 200.0f});
    leverObject.AddComponent<platform::Image>();
    auto& lever = leverObject.AddComponent<platform::Slider>();
    // The range is set before the value, as SetValue keeps the value within the range in force at
    // the time.
    lever.maxValue = 3.0f;
    lever.wholeNumbers = true;
    lever.SetValue(2.0f);

    Key("tab");
    const bool wasOn = toggle.isOn();
    Key("return");
    EXPECT_NE(toggle.isOn(), wasOn);
    Key("tab");
    std::vector<float> values;
    // Starting from 2, each Return moves one step and the direction turns at either end: up to 3,
    // down to 0, then up again. Six presses are enough to see both turns.
    for (int i = 0; i < 6; ++i) {
        Key("return");
        values.push_back(lever.value());
    }
    EXPECT_THAT(values, ElementsAre(3.0f, 2.0f, 1.0f, 0.0f, 1.0f, 2.0f));
}

}  // namespace
