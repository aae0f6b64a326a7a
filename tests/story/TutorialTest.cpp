// The gear and winch tutorials on a stage display: what they lock, what pulses and points,
// and when each is over.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "StoryRig.h"
#include "platform/core/Transform.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "story/tutorial_2.h"
#include "story/tutroail_1.h"
#include "truck/WheelSelector.h"
#include "truck/buttondikkat.h"
#include "winch/TreeHookFinder.h"

namespace {

using mudtruck::buttondikkat;

// Builds each tutorial by hand and fills in the references it works with. A test makes one, calls
// Run so that it can start, and only then looks at what is locked or shown.
class TutorialTest : public StoryRig {
protected:
    platform::GameObject& Widget(const std::string& name, platform::GameObject& parent) {
        platform::GameObject& object = scene().CreateObject(name, &parent.transform());
        object.AddComponent<platform::RectTransform>();
        return object;
    }
    platform::Slider& MakeSlider(const std::string& name, float maxValue) {
        auto& slider = Widget(name, canvas()).AddComponent<platform::Slider>();
        slider.maxValue = maxValue;
        // Keeps values such as 2.99 and 0.999 as they are. Rounded to whole numbers they would
        // reach the maximum and end the step too early.
        slider.wholeNumbers = false;
        return slider;
    }
    // Returns the template itself, not an object in the scene. The tutorial shows a copy, which
    // the tests find under the template's name with "(Clone)" added.
    static platform::GameObject& PointerTemplate(const std::string& name) {
        std::string error;
        platform::GameObject* pointer = platform::TemplateLibrary::Get(name, error);
        EXPECT_NE(pointer, nullptr) << error;
        return *pointer;
    }
    mudtruck::tutroail_1& MakeGearTutorial() {
        platform::Slider& lever = MakeSlider("Lever", 3.0f);
        platform::Slider& selector = MakeSlider("TorqShift", 1.0f);
        selector.gameObject().AddComponent<mudtruck::WheelSelector>();
        // Start and Target become the first two children of this hint, so a pointer placed under
        // it later is the child at index 2.
        platform::GameObject& hint = Widget("tutotorqanlat", selector.gameObject());
        platform::GameObject& zone = scene().CreateObject("Gear Tutorial");
        zone.AddComponent<platform::BoxCollider>().isTrigger = true;
        auto& tutorial = zone.AddComponent<mudtruck::tutroail_1>();
        tutorial.Gear = &lever;
        tutorial.ceker = &selector;
        tutorial.Handlegear = &PointerTemplate("TutorialPointer");
        tutorial.HandleTorq = &PointerTemplate("TorqPointer");
        tutorial.GearStartPos = Widget("Gear Start", lever.gameObject()).transform();
        tutorial.GearEndPos = Widget("Gear End", lever.gameObject()).transform();
        tutorial.torqtutostart = Widget("Start", hint).transform();
        tutorial.torqtutotarget = Widget("Target", hint).transform();
        return tutorial;
    }
    mudtruck::tutorial_2& MakeWinchTutorial() {
        platform::GameObject& zone = scene().CreateObject("Winch Tutorial");
        zone.AddComponent<platform::BoxCollider>().isTrigger = true;
        auto& tutorial = zone.AddComponent<mudtruck::tutorial_2>();
        // This button and the searcher come with the stage canvas, while the power slider and the
        // hint are made here.
        tutorial.wrenchb = scene().Find("SearchButton")->GetComponent<platform::Button>();
        tutorial.wrenchs = &MakeSlider("Power", 1.0f);
        tutorial.searcher = canvas().GetComponent<mudtruck::TreeHookFinder>();
        tutorial.HookObj = &PointerTemplate("HookPointer");
        tutorial.hookShow = &Widget("Hint", canvas());
        // Hidden from the start, so that seeing it active later proves the trigger showed it.
        tutorial.hookShow->SetActive(false);
        return tutorial;
    }
    // Looked up by name each time, so in a loop that destroys and remakes the slider it gives the
    // current one.
    platform::Slider& Power() { return *scene().Find("Power")->GetComponent<platform::Slider>(); }
    platform::GameObject& SearchButton() { return *scene().Find("SearchButton"); }
    bool Exists(const std::string& name) { return scene().Find(name) != nullptr; }
    // Judged by whether the pulsing component is present, not by the scale, which may pass through
    // its normal size during a pulse.
    bool Pulses(const platform::GameObject& object) {
        return object.GetComponent<buttondikkat>() != nullptr;
    }
};

TEST_F(TutorialTest, TheGearPointerGoesOnlyWithTheLeverInDriveAndThenTheThrottlePulses) {
    // The tutorial is handed no reference to this object. It must exist before the lever reaches
    // drive for the pulse to have somewhere to go.
    platform::GameObject& throttle = scene().CreateObject("Gas");
    mudtruck::tutroail_1& tutorial = MakeGearTutorial();
    Run(0.1);
    ASSERT_TRUE(Exists("TutorialPointer(Clone)"));
    EXPECT_FALSE(tutorial.ceker->interactable) << "the drive selector waits for the trigger";
    // All below the lever's maximum of 3. The value 2.99 would count as drive if the tutorial
    // rounded, so it shows that the full position is needed.
    for (const float value : {0.0f, 1.0f, 2.0f, 2.5f, 2.99f}) {
        tutorial.Gear->SetValue(value);
        Run(0.05);
        EXPECT_TRUE(Exists("TutorialPointer(Clone)")) << "lever at " << value;
        EXPECT_FALSE(Pulses(throttle));
    }
    tutorial.Gear->SetValue(3.0f);
    Run(0.05);
    EXPECT_FALSE(Exists("TutorialPointer(Clone)"));
    EXPECT_TRUE(Pulses(throttle));
    EXPECT_FALSE(tutorial.ceker->interactable) << "the lever does not unlock the selector";
}

TEST_F(TutorialTest, WithoutAThrottleButtonTheGearPointerStillGoes) {
    // No "Gas" object is made here, so removing the pointer must not depend on finding one.
    mudtruck::tutroail_1& tutorial = MakeGearTutorial();
    Run(0.1);
    tutorial.Gear->SetValue(3.0f);
    Run(0.05);
    EXPECT_FALSE(Exists("TutorialPointer(Clone)"));
}

TEST_F(TutorialTest, TheGearTutorialsTriggerUnlocksAndPointsAtTheSelectorOnce) {
    mudtruck::tutroail_1& tutorial = MakeGearTutorial();
    Run(0.1);
    auto& selector = *scene().Find("TorqShift")->GetComponent<mudtruck::WheelSelector>();
    tutorial.OnTriggerEnter(Collider("Crate"));
    EXPECT_FALSE(tutorial.ceker->interactable) << "a loose crate does not count";
    EXPECT_FALSE(selector.Tutorial);

    tutorial.OnTriggerEnter(Collider("Truck"));
    // A second entry must not add a second pointer. The child count below would be 4 instead of 3
    // if it did.
    tutorial.OnTriggerEnter(Collider("Truck"));
    Run(0.05);
    EXPECT_TRUE(tutorial.ceker->interactable);
    EXPECT_TRUE(selector.Tutorial);
    const platform::Transform& hint = scene().Find("tutotorqanlat")->transform();
    ASSERT_EQ(hint.childCount(), 3u) << "start, target and one pointer";
    const platform::Transform& pointer = hint.GetChild(2);
    EXPECT_EQ(pointer.gameObject().name(), "TorqPointer(Clone)");
    EXPECT_NEAR(pointer.localScale().x, 2.692329f, 1e-5f);

    // The first drive pick hides the hint, and the pointer with it.
    selector.WheelPick();
    // Find skips hidden objects, so this holds once the hint is hidden, even if it has not been
    // destroyed.
    EXPECT_FALSE(Exists("tutotorqanlat"));
    EXPECT_FALSE(selector.Tutorial);
}

TEST_F(TutorialTest, TheWinchButtonPulsesFromTheTriggerUntilASearchOpens) {
    mudtruck::tutorial_2& tutorial = MakeWinchTutorial();
    Run(0.1);
    // Both controls start locked, so the later checks show that the truck's entry is what unlocks
    // them.
    EXPECT_FALSE(tutorial.wrenchb->interactable);
    EXPECT_FALSE(tutorial.wrenchs->interactable);
    EXPECT_FALSE(Pulses(SearchButton()));

    tutorial.OnTriggerEnter(Collider("Crate"));
    Run(0.1);
    EXPECT_FALSE(tutorial.wrenchb->interactable) << "a loose crate does not count";

    tutorial.OnTriggerEnter(Collider("Truck"));
    Run(0.5);
    EXPECT_TRUE(tutorial.wrenchb->interactable);
    EXPECT_TRUE(tutorial.wrenchs->interactable);
    EXPECT_TRUE(tutorial.hookShow->activeSelf());
    EXPECT_TRUE(Pulses(SearchButton()));

    // Set by hand in place of a real search, since the tutorial only needs to see the flag change.
    tutorial.searcher->Searching = true;
    Run(0.1);
    EXPECT_FALSE(Pulses(SearchButton()));
    // Pulsing changes the button's scale, so stopping in mid-pulse must put it back to 1 or the
    // button would keep an odd size.
    EXPECT_EQ(SearchButton().transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(tutorial.hookShow->activeSelf());

    // The tutorial keeps following the flag after the first search. Stopping the pulse for good
    // would leave a player who closed the search without a hint.
    tutorial.searcher->Searching = false;
    Run(0.1);
    EXPECT_TRUE(Pulses(SearchButton())) << "no search and no rope: the button asks again";
}

TEST_F(TutorialTest, TheWinchTutorialEndsAtFullPowerWithoutLoweringProgress) {
    // The value of Level2 before and after. A missing key becomes 0, while a stored 3 stays 3, so
    // replaying the tutorial does not take progress away.
    const struct {
        std::optional<int> before;
        int after;
    } cases[] = {{std::nullopt, 0}, {0, 0}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : "no Level2");
        // The previous row left a value behind, so it is removed first. Otherwise the row without
        // a value would not start from a missing key.
        platform::PreferenceStore::DeleteKey("Level2");
        if (c.before) {
            platform::PreferenceStore::SetInt("Level2", *c.before);
        }
        platform::GameObject& gas = scene().CreateObject("Gas");
        MakeWinchTutorial();
        Run(0.1);
        // The end must not come early: at 0.999 the tutorial object still exists and the throttle
        // does not pulse.
        Power().SetValue(0.999f);
        Run(0.1);
        ASSERT_TRUE(Exists("Winch Tutorial")) << "just under full power";
        EXPECT_FALSE(Pulses(gas));

        Power().SetValue(1.0f);
        Run(0.1);
        EXPECT_FALSE(Exists("Winch Tutorial"));
        EXPECT_TRUE(Pulses(gas));
        EXPECT_TRUE(platform::PreferenceStore::HasKey("Level2"));
        // The fallback of -1 cannot be mistaken for a stored 0, which is the expected result in
        // two of the rows.
        EXPECT_EQ(platform::PreferenceStore::GetInt("Level2", -1), c.after);

        // The tutorial's zone is already gone, but these two would stay. Find could then return
        // the old slider, already at full power, or the old throttle, already pulsing, in the next
        // row. The short run lets the removal finish.
        scene().Destroy(Power().gameObject());
        scene().Destroy(gas);
        Run(0.05);
    }
}

}  // namespace
