// The menus, the drive controls and the pause menu worked with the keyboard alone: Tab moves
// the focus, Return presses.
#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "truck/VDX_CarControllerV3.h"

namespace {

class KeyboardTest : public GameRig {
protected:
    // Tabs until the widget at `path` holds the focus, then presses Return.
    void Press(const std::string& path) {
        const platform::GameObject& target = Object(path);
        for (int tabs = 0; tabs < 40 && Focused() != &target; ++tabs) {
            Tap("tab");
        }
        ASSERT_EQ(Focused(), &target) << path << " never took the focus";
        Tap("return");
    }

    const platform::GameObject* Focused() {
        const auto* events = scene().FindObjectOfType<platform::EventSystem>();
        const platform::Selectable* focused = events != nullptr ? events->focused() : nullptr;
        return focused != nullptr ? &focused->gameObject() : nullptr;
    }
};

TEST_F(KeyboardTest, AStageIsOpenedSetUpPausedAndLeftWithTabAndReturn) {
    // The first two stages are tutorials that lock controls; the third is open to play.
    platform::PreferenceStore::SetInt("Level2", 2);
    Boot(kMenu);
    Frames(1);
    CloseAdverts();
    Press("Canvas/Main Buttons/Play");
    ASSERT_TRUE(Shown("Canvas/StageMain"));
    Press("Canvas/StageMain/Stages/Pages/Page1/2");
    LoadThrough("pack2");
    CloseAdverts();
    ASSERT_TRUE(Shown("Stage2"));

    const auto& car = *scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    Press("Drive Controls/TorqShift");
    Frames(2);
    EXPECT_TRUE(car.applyEngineTorqueToExtraRearWheelColliders) << "four-wheel drive";
    // The lever stands in drive; each Return moves it one notch up: neutral, then reverse.
    const auto& lever = *Object("Drive Controls/GearLever").GetComponent<platform::Slider>();
    const float drive = lever.value();
    Press("Drive Controls/GearLever");
    Tap("return");
    EXPECT_EQ(lever.value(), drive - 2.0f);
    Frames(2);
    EXPECT_TRUE(car.reversele);

    Press("Canvas/PauseButton");
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Press("Canvas/Menu/MainMenu");
    EXPECT_EQ(platform::PreferenceStore::GetInt("LoadLevel"), kMenu);
    LoadThrough("menu");
}

}  // namespace
