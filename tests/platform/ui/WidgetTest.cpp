/*
 * Plays pointer and touch input against real widgets on a 1280×720 canvas and records what they
 * report. The fixture builds sliders and buttons whose listeners write into counters and lists,
 * and each pointer helper runs one pass of the event system, so results can be checked at once.
 * Input goes by position, hence the creation order of overlapping widgets matters: a later one
 * lies in front and catches the pointer. Most tests compare whole event lists, which also shows
 * events that should not have been sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestBase.h"

namespace {

using platform::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The middle of the screen in pixels. A widget placed at offset (0, 0) on the canvas is centred
// here, and other offsets are added to it.
constexpr glm::vec2 kCentre{640.0f, 360.0f};

class WidgetTest : public UiTestBase {
protected:
    GameObject& canvas = MakeCanvas();

    // A slider 400 px long across the screen centre, whose handle slides in a full-size area.
    platform::Slider& MakeSlider(float max, bool wholeNumbers) {
        GameObject& object = MakeWidget("slider", canvas, {0.0f, 0.0f}, {400.0f, 40.0f});
        object.AddComponent<platform::Image>();
        GameObject& area = scene.CreateObject("area", &object.transform());
        auto& areaRect = area.AddComponent<platform::RectTransform>();
        // Anchors from corner to corner with no extra size make the area exactly as large as the
        // slider, so the handle's track is the full 400 pixels.
        areaRect.anchorMin = glm::vec2(0.0f);
        areaRect.anchorMax = glm::vec2(1.0f);
        areaRect.sizeDelta = glm::vec2(0.0f);
        GameObject& handle = MakeWidget("handle", area, {0.0f, 0.0f}, {20.0f, 0.0f});
        handle.AddComponent<platform::Image>();
        auto& slider = object.AddComponent<platform::Slider>();
        slider.maxValue = max;
        slider.wholeNumbers = wholeNumbers;
        slider.handleRect = handle.GetComponent<platform::RectTransform>();
        slider.onValueChanged.AddListener([this](float value) { sliderEvents.push_back(value); });
        return slider;
    }

    // The listener keeps a reference to the caller's counter, so the counter must live for as long
    // as the button can be clicked.
    platform::Button& MakeButton(const std::string& name, glm::vec2 at, int& clicks) {
        GameObject& object = MakeWidget(name, canvas, at, {100.0f, 50.0f});
        object.AddComponent<platform::Image>();
        auto& button = object.AddComponent<platform::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    std::vector<float> sliderEvents;
};

TEST_F(WidgetTest, SliderRoundsToWholeNumbersAndReportsOnlyChanges) {
    platform::Slider& lever = MakeSlider(3.0f, true);
    // Traced: 1.4 rounds to 1 and is reported, 1.0 changes nothing, 2.6 rounds to 3, 7 is clamped
    // to 3 and stays silent, and -2 is clamped to 0.
    lever.SetValue(1.4f);
    lever.SetValue(1.0f);
    lever.SetValue(2.6f);
    lever.SetValue(7.0f);
    lever.SetValue(-2.0f);
    EXPECT_THAT(sliderEvents, ElementsAre(1.0f, 3.0f, 0.0f));
    // The value changes but the list must stay as it was.
    lever.SetValueWithoutNotify(2.0f);
    EXPECT_EQ(lever.value(), 2.0f);
    EXPECT_THAT(sliderEvents, ElementsAre(1.0f, 3.0f, 0.0f));
}

TEST_F(WidgetTest, SliderFollowsPressAndDragAlongItsTrack) {
    platform::Slider& lever = MakeSlider(3.0f, true);
    // The track runs from x = 440 to 840; 70 % of it is 2.1, rounded to 2.
    MouseDown({720.0f, 360.0f});
    EXPECT_TRUE(lever.dragging());
    // Height 300 is below the slider, which spans 340 to 380, yet the drag goes on because the
    // press began on it. 390 of 400 pixels is 2.925, rounded to 3; the next move goes past the end
    // and is clamped to the same 3, so it adds no event.
    MouseMove({830.0f, 300.0f});
    MouseMove({2000.0f, 300.0f});
    MouseUp({2000.0f, 300.0f});
    EXPECT_FALSE(lever.dragging());
    EXPECT_THAT(sliderEvents, ElementsAre(2.0f, 3.0f));
    // The handle sits at the value.
    Pump();
    const auto corners = lever.handleRect->GetWorldCorners();
    // The value is at its maximum, so the middle of the handle is at the right end of the track.
    EXPECT_FLOAT_EQ((corners[0].x + corners[2].x) * 0.5f, 840.0f);
}

TEST_F(WidgetTest, GrabbingTheHandleOffCentreDoesNotMoveTheValue) {
    platform::Slider& slider = MakeSlider(1.0f, false);
    slider.SetValue(0.5f);
    // Lets the slider place its handle at 640 before the press, so that the press lands on the
    // handle and not on the bare track.
    Pump();
    // Drops the event from SetValue, leaving only what the pointer causes.
    sliderEvents.clear();
    // The grab is 5 pixels right of the handle's centre, and this offset is kept during the drag.
    // At 745 the centre is therefore at 740, and (740 - 440) / 400 = 0.75; without the offset the
    // value would jump on the press.
    MouseDown({645.0f, 360.0f});
    EXPECT_THAT(sliderEvents, IsEmpty());
    MouseMove({745.0f, 360.0f});
    ASSERT_THAT(sliderEvents, ::testing::SizeIs(1));
    EXPECT_NEAR(sliderEvents[0], 0.75f, 1e-5f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject& box = MakeWidget("box", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    box.AddComponent<platform::Image>();
    GameObject& mark = MakeWidget("mark", box, {0.0f, 0.0f}, {40.0f, 40.0f});
    auto& markImage = mark.AddComponent<platform::Image>();
    auto& toggle = box.AddComponent<platform::Toggle>();
    toggle.graphic = &markImage;
    std::vector<bool> events;
    toggle.onValueChanged.AddListener([&](bool on) { events.push_back(on); });
    // Starts from a known state without an event; the mark must follow even when no listener is
    // told.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(markImage.enabled());

    Click(kCentre);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(markImage.enabled());
    // Already on, so this call adds nothing to the list. The click then turns it off, and the last
    // call turns it on with an event.
    toggle.SetIsOn(true);
    Click(kCentre);
    toggle.SetIsOn(true);
    EXPECT_THAT(events, ElementsAre(true, false, true));
}

TEST_F(WidgetTest, DropdownOpensAListAndReportsThePick) {
    GameObject& object = MakeWidget("quality", canvas, {0.0f, 0.0f}, {200.0f, 40.0f});
    object.AddComponent<platform::Image>();
    GameObject& caption = MakeWidget("caption", object, {0.0f, 0.0f}, {200.0f, 40.0f});
    auto& captionText = caption.AddComponent<platform::Text>();
    // The caption covers the whole widget and lies in front, so it is taken out of hit testing to
    // let clicks reach the dropdown's own image.
    captionText.raycastTarget = false;
    auto& dropdown = object.AddComponent<platform::Dropdown>();
    dropdown.options = {"Low", "Medium", "High", "Ultra"};
    dropdown.captionText = &captionText;
    std::vector<int> events;
    dropdown.onValueChanged.AddListener([&](int value) { events.push_back(value); });
    dropdown.SetValue(1);
    EXPECT_EQ(captionText.text, "Medium");

    // Items are 40 px tall below the widget (which spans y 340..380): item 2 is at y 220..260.
    Click(kCentre);
    ASSERT_TRUE(dropdown.expanded());
    // Item 0 spans y 300 to 340 and each later one lies 40 lower, so 240 is the middle of item 2.
    Click({640.0f, 240.0f});
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(captionText.text, "High");

    // A click away from the list closes it and changes nothing.
    Click(kCentre);
    Click({100.0f, 700.0f});
    EXPECT_FALSE(dropdown.expanded());
    // There are four options, so 9 is clamped to the last index, 3, and reported as that.
    dropdown.SetValue(9);
    EXPECT_THAT(events, ElementsAre(1, 2, 3));
}

TEST_F(WidgetTest, NonInteractableWidgetsIgnoreThePointerButStillCatchIt) {
    int below = 0, above = 0;
    MakeButton("below", {0.0f, 0.0f}, below);
    // Made second at the same place, so it lies in front of the other button and is the one under
    // the pointer.
    platform::Button& locked = MakeButton("above", {0.0f, 0.0f}, above);
    locked.interactable = false;
    platform::Slider& slider = MakeSlider(1.0f, false);
    slider.interactable = false;
    GameObject& box = MakeWidget("box", canvas, {300.0f, 0.0f}, {50.0f, 50.0f});
    box.AddComponent<platform::Image>();
    auto& toggle = box.AddComponent<platform::Toggle>();
    toggle.interactable = false;
    GameObject& list = MakeWidget("list", canvas, {-300.0f, 0.0f}, {100.0f, 40.0f});
    list.AddComponent<platform::Image>();
    auto& dropdown = list.AddComponent<platform::Dropdown>();
    dropdown.options = {"a", "b"};
    dropdown.interactable = false;

    // The slider is drawn over both buttons.
    Click({700.0f, 360.0f});
    // On a working slider this drag would end at (800 - 440) / 400 = 0.9, so a value of 0 shows
    // that both press and drag were ignored.
    MouseDown({500.0f, 360.0f});
    MouseMove({800.0f, 360.0f});
    MouseUp({800.0f, 360.0f});
    // The toggle is 300 right of the centre at x = 940, the dropdown 300 left of it at 340.
    Click({940.0f, 360.0f});
    Click({340.0f, 360.0f});
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_THAT(sliderEvents, IsEmpty());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(dropdown.expanded());

    // With the slider out of the way the clicks reach the buttons. The locked one must take the
    // click without counting it and without passing it on to the button below.
    slider.gameObject().SetActive(false);
    Click(kCentre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    // The same click now counts, so it was the lock and not the position that stopped it before.
    locked.interactable = true;
    Click(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(WidgetTest, ClickNeedsTheReleaseOverThePressedButtonAndTintsWhileHeld) {
    int left = 0, right = 0;
    platform::Button& leftButton = MakeButton("left", {-100.0f, 0.0f}, left);
    MakeButton("right", {100.0f, 0.0f}, right);
    auto* image = leftButton.gameObject().GetComponent<platform::Image>();

    // Pressed on the left button, which spans x 490 to 590, and released over the right one:
    // neither may count a click, but the left one must drop its pressed tint.
    MouseDown({540.0f, 360.0f});
    EXPECT_EQ(image->rendererColor(), leftButton.colors.pressedColor);
    MouseUp({740.0f, 360.0f});
    EXPECT_EQ(image->rendererColor(), leftButton.colors.normalColor);
    EXPECT_EQ(left + right, 0);
    Click({540.0f, 360.0f});
    EXPECT_EQ(left, 1);
    leftButton.interactable = false;
    // No pointer pass follows the change, so the button's own update is run by hand to apply the
    // disabled tint.
    leftButton.Update();
    EXPECT_EQ(image->rendererColor(), leftButton.colors.disabledColor);
}

TEST_F(WidgetTest, SeveralFingersPressAndReleaseTheirOwnControls) {
    // One control with the log of its events. The listeners refer to the log, so a Pedal must stay
    // in place while its trigger is in use.
    struct Pedal {
        platform::EventTrigger* trigger;
        std::vector<std::string> log;
    };
    Pedal gas, brake;
    for (auto [pedal, x] : {std::pair{&gas, 200.0f}, std::pair{&brake, -200.0f}}) {
        GameObject& object = MakeWidget("pedal", canvas, {x, 0.0f}, {100.0f, 100.0f});
        object.AddComponent<platform::Image>();
        pedal->trigger = &object.AddComponent<platform::EventTrigger>();
        // A reference to the log inside the pedal itself. The loop variables end with each round,
        // while the listeners run later and need something that lasts.
        auto& log = pedal->log;
        pedal->trigger->pointerDown.AddListener([&log](const platform::PointerEvent& e) {
            log.push_back("down " + std::to_string(e.pointerId));
        });
        pedal->trigger->pointerUp.AddListener([&log](const platform::PointerEvent& e) {
            log.push_back("up " + std::to_string(e.pointerId));
        });
        pedal->trigger->drag.AddListener([&log](const platform::PointerEvent& e) {
            log.push_back("drag " + std::to_string(int(e.delta.x)));
        });
    }
    using platform::Input;
    using platform::TouchPhase;
    Input::BeginFrame();
    // Finger 3 starts on the gas at 640 + 200 and finger 7 on the brake at 640 - 200, both in the
    // same frame.
    Input::SetTouches({{3, {840.0f, 360.0f}, {}, TouchPhase::Began},
                       {7, {440.0f, 360.0f}, {}, TouchPhase::Began}});
    Pump();
    EXPECT_TRUE(gas.trigger->pressed());
    EXPECT_TRUE(brake.trigger->pressed());
    Input::BeginFrame();
    // One finger moves while the other lifts; each change must reach only the control that its
    // finger pressed.
    Input::SetTouches({{3, {850.0f, 360.0f}, {10.0f, 0.0f}, TouchPhase::Moved},
                       {7, {440.0f, 360.0f}, {}, TouchPhase::Ended}});
    Pump();
    EXPECT_TRUE(gas.trigger->pressed());
    EXPECT_FALSE(brake.trigger->pressed());
    // A finger that disappears without an end lets go too.
    Input::BeginFrame();
    Input::SetTouches({});
    Pump();
    // The drag entry is the x part of the touch's delta, 10. The last "up" comes from the empty
    // touch list, not from an Ended phase.
    EXPECT_THAT(gas.log, ElementsAre("down 3", "drag 10", "up 3"));
    EXPECT_THAT(brake.log, ElementsAre("down 7", "up 7"));
}

// Receives messages the way game components bound in scene files do.
class Receiver : public platform::Component {
    MUD_COMPONENT(Receiver)
public:
    std::vector<platform::MessageArg> got;
    void Awake() override {
        // The argument is copied into the list, so the test can compare it after the call is over.
        OnMessage("MenuToggle", [this](const platform::MessageArg& arg) { got.push_back(arg); });
    }
};

TEST_F(WidgetTest, EventsBoundInFilesSendMessagesWithTheirArgument) {
    GameObject& target = scene.CreateObject("target");
    auto& receiver = target.AddComponent<Receiver>();
    int clicks = 0;
    platform::Button& button = MakeButton("menu", {0.0f, 0.0f}, clicks);
    // One call object is filled in and added several times. Each list keeps its own copy, so later
    // changes do not reach the calls added before.
    platform::MessageCall call;
    call.target = &target;
    call.message = "MenuToggle";
    button.onClick.calls.push_back(call);
    platform::Slider& slider = MakeSlider(1.0f, false);
    // With "value" the receiver gets the slider's current value, with "int" the fixed number in
    // intValue. The button's call names neither and sends an empty argument.
    call.argument = "value";
    slider.onValueChanged.calls.push_back(call);
    call.argument = "int";
    call.intValue = 2;
    slider.onValueChanged.calls.push_back(call);
    // The target has no handler for this message, so sending it must be logged, while the calls
    // before it still arrive.
    call.message = "Nobody";
    slider.onValueChanged.calls.push_back(call);

    // The slider lies over the button and would catch the click. It still sends its events when
    // SetValue is called while inactive.
    slider.gameObject().SetActive(false);
    Click(kCentre);
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    slider.SetValue(0.25f);
    EXPECT_EQ(clicks, 1);
    // In order: the button's empty argument, the slider's value 0.25, and the fixed 2.
    EXPECT_THAT(receiver.got, ElementsAre(platform::MessageArg{}, platform::MessageArg{0.25f},
                                          platform::MessageArg{2}));
    EXPECT_TRUE(log.Contains("'Nobody'"));
}

}  // namespace
