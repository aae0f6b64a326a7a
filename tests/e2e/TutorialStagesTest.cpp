// Pack 2's first two stages teach the controls: the gear lever and drive selector on the farm
// track, the winch at the river ford's deep pit. Played as a player would, with the mouse and
// the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "RouteDriver.h"
#include "platform/input/Input.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/buttondikkat.h"
#include "winch/Hooker.h"
#include "winch/TreeHookFinder.h"

namespace {

// Plays two lessons of pack 2 in the order a player meets them, checking after each action that
// the old hint is gone and the next control is unlocked or pulsing. Open boots the stage and makes
// the route driver, so it has to come before DriveUntil, which steers with that driver until a
// condition holds or time runs out. The small helpers look widgets up by path on each call,
// whereas the sliders and buttons that a test holds by reference are read live as the stage runs.
class TutorialStagesTest : public GameRig {
protected:
    void Open(int stage) {
        platform::PreferenceStore::SetInt("Stage", stage);
        Boot(kPack2);
        // The stage's group is shown in the first frame; its objects start in the second.
        Frames(2);
        driver = std::make_unique<RouteDriver>(Object("Stage" + std::to_string(stage)));
    }
    // Drives along the road until `done` holds; false if it never did within `seconds`.
    bool DriveUntil(const std::function<bool()>& done, double seconds) {
        platform::GameObject& truck = *scene().FindWithTag("Player");
        const auto& car = *truck.GetComponent<mudtruck::VDX_CarControllerV3>();
        return RunUntil(
            [&] {
                // The steering comes before the condition is asked, so the keys it pressed last
                // can still be down when DriveUntil returns.
                driver->Steer(truck.transform(), car.speed);
                return done();
            },
            seconds);
    }
    platform::Slider& Slider(const std::string& path) {
        return *Object(path).GetComponent<platform::Slider>();
    }
    bool Pulses(const std::string& path) {
        return Object(path).GetComponent<mudtruck::buttondikkat>() != nullptr;
    }
    bool HasChild(const std::string& path, const std::string& name) {
        return Object(path).transform().Find(name) != nullptr;
    }
    void ClickDriveSelector(bool fourWheel) {
        // The offset picks the half of the selector to hit: 40 to the right of its middle for
        // four-wheel drive (value 1), 40 to the left for two-wheel drive (value 0).
        ClickAt(Middle("Drive Controls/TorqShift") + glm::vec2(fourWheel ? 40.0f : -40.0f, 0.0f));
    }

    std::unique_ptr<RouteDriver> driver;
};

TEST_F(TutorialStagesTest, TheFarmTrackTeachesTheLeverThenTheDriveSelector) {
    Open(0);
    const platform::Slider& lever = Slider("Drive Controls/GearLever");
    const platform::Slider& selector = Slider("Drive Controls/TorqShift");
    EXPECT_EQ(lever.value(), 0.0f) << "the stage starts in park";
    EXPECT_TRUE(HasChild("Drive Controls/GearLever", "TutorialPointer(Clone)"));
    EXPECT_FALSE(Pulses("VDX_MobileControls/Gas"));

    // The lock is checked by the flag and by a real click, which must leave the value at 0.
    EXPECT_FALSE(selector.interactable);
    ClickDriveSelector(true);
    EXPECT_EQ(selector.value(), 0.0f) << "the selector is locked";

    // Takes x from the lever and y from its D mark, so the click lands on the lever itself at the
    // height of that mark.
    ClickAt({Middle("Drive Controls/GearLever").x, Middle("Drive Controls/GearLever/D").y});
    ASSERT_EQ(lever.value(), 3.0f);
    // The lever moves with the click, but the hints are checked only after a further frame.
    Frames(1);
    EXPECT_FALSE(HasChild("Drive Controls/GearLever", "TutorialPointer(Clone)"));
    EXPECT_TRUE(Pulses("VDX_MobileControls/Gas")) << "next, the throttle";
    ClickDriveSelector(true);
    EXPECT_EQ(selector.value(), 0.0f) << "still locked with the lever in drive";

    ASSERT_TRUE(DriveUntil([&] { return selector.interactable; }, 20.0))
        << "the tutorial's trigger unlocks the selector";
    EXPECT_TRUE(HasChild("Drive Controls/TorqShift/tutotorqanlat", "TorqPointer(Clone)"));
    ClickDriveSelector(true);
    EXPECT_EQ(selector.value(), 1.0f);
    EXPECT_FALSE(Shown("Drive Controls/TorqShift/tutotorqanlat")) << "the hint goes with the pick";
}

// Progress made before the tutorial is kept: "Level2" stays at 3.
TEST_F(TutorialStagesTest, TheRiverFordTeachesTheWinchAtItsDeepPit) {
    // A value above what this early stage would give, so that overwriting it at the end of the
    // lesson would show.
    platform::PreferenceStore::SetInt("Level2", 3);
    Open(1);
    const auto& search = *Object("Canvas/SearchButton").GetComponent<platform::Button>();
    const auto& hooker = *Object("Canvas").GetComponent<mudtruck::Hooker>();
    const auto& finder = *Object("Canvas").GetComponent<mudtruck::TreeHookFinder>();
    EXPECT_FALSE(search.interactable);
    EXPECT_FALSE(Slider("Canvas/Wrench/Power").interactable);

    ASSERT_TRUE(DriveUntil([&] { return Pulses("Canvas/SearchButton"); }, 20.0));
    EXPECT_TRUE(search.interactable);
    EXPECT_TRUE(Shown("Canvas/Winch Hint"));

    // Two-wheel drive sticks in the deep pit ahead.
    const auto& car = *scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    double still = 0.0;
    ASSERT_TRUE(DriveUntil(
        [&] {
            // Adds up unbroken slow time: one frame at speed 1 or more sets it back to 0, so a
            // brief slip does not count as stuck.
            still = car.speed < 1.0f ? still + kFrame : 0.0;
            return still >= 3.0;
        },
        30.0))
        << "stuck";
    // Lets go of whatever the driver still holds, so that the truck is not driven while the rope
    // is tied.
    for (const char* key : {"up", "left", "right"}) {
        platform::Input::ReleaseKey(key);
    }

    Click("Canvas/SearchButton");
    ASSERT_TRUE(finder.Searching);
    Frames(1);
    EXPECT_FALSE(Pulses("Canvas/SearchButton"));
    EXPECT_FALSE(Shown("Canvas/Winch Hint"));
    const platform::Transform& markers = Object("Canvas/TreePoints").transform();
    ASSERT_GT(markers.childCount(), 0u) << "an anchor tree in reach";
    const auto corners =
        markers.GetChild(0).gameObject().GetComponent<platform::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the marker's middle: (100, 200)
    // and (140, 240) give (120, 220).
    ClickAt((corners[0] + corners[2]) * 0.5f);
    // The rope ties a moment after the tap, not with it, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return hooker.Connected; }, 1.0));
    Frames(1);
    EXPECT_TRUE(HasChild("Canvas/Wrench", "HookPointer(Clone)")) << "the power slider is next";

    // Each tap adds a quarter, so four take the power from 0 to 1.
    for (int step = 0; step < 4; ++step) {
        Tap(mudtruck::Hooker::kPowerUpKey);
    }
    Frames(1);
    EXPECT_EQ(Find("Stage1/Story/Winch tutorial"), nullptr) << "the tutorial is over";
    EXPECT_FALSE(HasChild("Canvas/Wrench", "HookPointer(Clone)"));
    EXPECT_TRUE(Pulses("VDX_MobileControls/Gas"));
    // The default of -1 makes a deleted key fail as well as a changed one.
    EXPECT_EQ(platform::PreferenceStore::GetInt("Level2", -1), 3);
}

}  // namespace
