/*
 * Follows a drive-mode pick from the slider through the selector to the truck, the label and the
 * label's pulse. The first frame makes the opening pick from the slider's stored value; after that
 * each slider move sends WheelPick and takes effect within the call. Whatever the opening pick
 * should use must therefore be set before that frame.
 */
#include <gtest/gtest.h>

#include "LeverRig.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "truck/WheelSelector.h"
#include "truck/dikkatGecici.h"

namespace {

using mudtruck::dikkatGecici;
using mudtruck::WheelSelector;

class SelectorTest : public LeverRig {
protected:
    WheelSelector& MakeSelector(float startValue) {
        platform::GameObject& object = scene().CreateObject("TorqShift");
        slider = &object.AddComponent<platform::Slider>();
        slider->wholeNumbers = true;
        // The value is stored silently and before the binding, so the opening pick depends on the
        // selector reading the slider.
        slider->SetValueWithoutNotify(startValue);
        Bind(*slider, object, "WheelPick");
        auto& selector = object.AddComponent<WheelSelector>();
        selector.mys = *slider;
        return selector;
    }
    platform::Text& MakeLabel() {
        return scene().CreateObject("DriveLabel").AddComponent<platform::Text>();
    }

    // Points at the slider of the latest MakeSelector call. The scene's object holds it, and it is
    // null until then.
    platform::Slider* slider = nullptr;
};

TEST_F(SelectorTest, TheSceneValueSelectsTheDriveModeAtStart) {
    MakeSelector(1.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(car->_wheelTypeChoise, mudtruck::VDX_CarControllerV3::WheelType::AWD);
    slider->SetValue(0.0f);
    EXPECT_EQ(car->_wheelTypeChoise, mudtruck::VDX_CarControllerV3::WheelType::RWD);
}

TEST_F(SelectorTest, TheLabelNamesTheDriveOfASixWheeler) {
    WheelSelector& selector = MakeSelector(0.0f);
    platform::Text& label = MakeLabel();
    // The label is handed over before the first frame because the opening pick writes its text and
    // colour.
    selector.ckct = label;
    engine.Frame(kFrame);
    EXPECT_EQ(label.text, "2x6");
    EXPECT_EQ(label.color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    slider->SetValue(1.0f);
    EXPECT_EQ(label.text, "6x6");
    EXPECT_EQ(label.color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(SelectorTest, TheLabelPulsesHalfASecondThenASecondWhenPickedAgain) {
    WheelSelector& selector = MakeSelector(0.0f);
    platform::Text& label = MakeLabel();
    selector.ckct = label;
    engine.Frame(kFrame);
    auto* pulse = label.gameObject().GetComponent<dikkatGecici>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FLOAT_EQ(pulse->timer, 0.5f);
    // Only 0.2 s of the 0.5 s pulse pass, so the component is still there for the second pick,
    // which sets its timer to 1 s instead of adding another.
    Run(0.2);
    slider->SetValue(1.0f);
    EXPECT_EQ(label.gameObject().GetComponents<dikkatGecici>().size(), 1u);
    EXPECT_FLOAT_EQ(pulse->timer, 1.0f);
}

TEST_F(SelectorTest, WithoutALabelTheDashboardRefreshesItLater) {
    WheelSelector& selector = MakeSelector(1.0f);
    engine.Frame(kFrame);
    // The opening pick has already run without a label. The mode it chose is kept, so the later
    // call can still write 6x6.
    platform::Text& label = MakeLabel();
    selector.ckct = label;
    selector.ChangeCekerText();
    EXPECT_EQ(label.text, "6x6");
}

TEST_F(SelectorTest, TheTutorialHintHidesOnTheFirstPick) {
    platform::GameObject& hint = scene().CreateObject("tutotorqanlat");
    WheelSelector& selector = MakeSelector(0.0f);
    // The flag must be up before the first frame, since the opening pick itself hides the hint and
    // clears the flag.
    selector.Tutorial = true;
    engine.Frame(kFrame);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(selector.Tutorial);
}

}  // namespace
