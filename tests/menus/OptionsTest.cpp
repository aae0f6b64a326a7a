/*
 * Checks the options panel against the preference store and the systems its widgets drive: audio,
 * quality, view distance and steering. Each test stores settings, opens the menu and then the
 * panel, changes widgets and reads the effects back. Timing matters throughout: while the panel
 * loads stored values its lists ignore changes, and they begin to act one frame after OpenPanel
 * returns, which is what OpenSettledPanel waits for. Quality and steering also reach a truck when
 * the scene has one, so AddTruck must come after the menu is opened and before the panel is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTestBase.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/VDX_Settings.h"

namespace {

using mudtruck::VDX_CarControllerV3;
using mudtruck::menus::Options;
using platform::PreferenceStore;

// The options panel of the main menu, driven through its widgets.
class OptionsTest : public MenuTestBase {
protected:
    static constexpr const char* kWindow = "Canvas/Options/Window/";

    // A later start of the menu with these settings stored, the in-house advert closed.
    void OpenMenu(int quality, int steer) {
        // Having Level1 stored makes this a later start, so the menu keeps the quality and
        // steering set here and writes no first-run defaults over them.
        PreferenceStore::SetInt("Level1", 0);
        PreferenceStore::SetInt("InAd", 0);
        PreferenceStore::SetInt("Qlty", quality);
        PreferenceStore::SetInt("Steer", steer);
        Open(kMenu);
    }
    // Opens the panel with its button and runs its first frame: the lists are still settling.
    Options& OpenPanel() {
        ClickOn("Canvas/Main Buttons/Options");
        engine.Frame(kFrame);
        return *Object("Canvas/Options").GetComponent<Options>();
    }
    Options& OpenSettledPanel() {
        Options& options = OpenPanel();
        engine.Frame(kFrame);
        return options;
    }
    // A truck as a stage scene has one, started.
    VDX_CarControllerV3& AddTruck() {
        platform::GameObject& truck = scene().CreateObject("Truck");
        // The tag and the rigid body are in place before the controller is added, and the frame
        // then starts it, which applies the stored quality and steering.
        truck.SetTag("Player");
        truck.AddComponent<platform::Rigidbody>();
        auto& car = truck.AddComponent<VDX_CarControllerV3>();
        engine.Frame(kFrame);
        return car;
    }
    static mudtruck::VDX_Settings& Settings() { return *mudtruck::VDX_Settings::Instance(); }
    static float FarClip() { return platform::Camera::main()->farClipPlane; }
};

TEST_F(OptionsTest, OpeningThePanelShowsTheStoredSettingsWithoutApplyingThemAgain) {
    PreferenceStore::SetInt("Vlm", 1);
    PreferenceStore::SetInt("Vbr", 0);
    PreferenceStore::SetFloat("Sens", 0.8f);
    OpenMenu(2, 1);
    // The stored Vlm of 1 paused the listener when the menu opened. Releasing it here makes it
    // visible if filling the sound list applied the setting a second time.
    platform::AudioListener::SetPause(false);
    Options& options = OpenPanel();
    EXPECT_FLOAT_EQ(options.sens->value(), 0.8f);
    EXPECT_EQ(options.quality->value(), 2);
    EXPECT_EQ(options.volume->value(), 1);
    EXPECT_EQ(options.vibration->value(), 0);
    for (int method = 0; method < 3; ++method) {
        EXPECT_EQ(options.Methods[size_t(method)]->isOn(), method == 1) << method;
    }
    EXPECT_FALSE(platform::AudioListener::pause()) << "loading the sound list re-applied it";
    EXPECT_EQ(PreferenceStore::GetInt("Vlm"), 1);
}

TEST_F(OptionsTest, TheListsIgnoreChangesUntilSettledWhileTheSliderWritesAtOnce) {
    OpenMenu(3, 0);
    PreferenceStore::SetInt("Vbr", 1);
    Options& options = OpenPanel();
    // The lists are one frame short of settled, so these three changes must leave the store, the
    // quality level and the listener alone. The slider has no such wait and its 0.3 is stored at
    // once.
    options.quality->SetValue(1);
    options.volume->SetValue(1);
    options.vibration->SetValue(0);
    options.sens->SetValue(0.3f);
    EXPECT_EQ(PreferenceStore::GetInt("Qlty"), 3);
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(PreferenceStore::GetInt("Vlm"), 0);
    EXPECT_FALSE(platform::AudioListener::pause());
    EXPECT_EQ(PreferenceStore::GetInt("Vbr"), 1);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sens"), 0.3f);

    engine.Frame(kFrame);
    options.quality->SetValue(2);
    // Volume and vibration go to the other value first, so that the last SetValue is a real change
    // whatever the ignored calls left showing.
    options.volume->SetValue(0);
    options.volume->SetValue(1);
    options.vibration->SetValue(1);
    options.vibration->SetValue(0);
    EXPECT_EQ(PreferenceStore::GetInt("Qlty"), 2);
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PreferenceStore::GetInt("Vlm"), 1);
    EXPECT_TRUE(platform::AudioListener::pause());
    EXPECT_EQ(PreferenceStore::GetInt("Vbr", -1), 0);
    options.volume->SetValue(0);
    EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(OptionsTest, QualityGoesToTheTruckOnlyWhenThereIsOne) {
    OpenMenu(0, 0);
    // The scene's own fog and far clip are noted before the change, since without a truck only the
    // quality level and its stored value may move.
    const float fogEnd = platform::RenderSettings::fogEndDistance();
    const float farClip = FarClip();
    OpenSettledPanel().quality->SetValue(2);
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PreferenceStore::GetInt("Qlty"), 2);
    EXPECT_EQ(platform::RenderSettings::fogEndDistance(), fogEnd) << "no truck, no view change";
    EXPECT_EQ(FarClip(), farClip);

    // The first half stored quality 2, so the menu is opened afresh at 0 to give the truck a
    // different level to start from.
    OpenMenu(0, 0);
    AddTruck();
    EXPECT_EQ(FarClip(), 50.0f) << "the truck starts at the stored quality";
    EXPECT_TRUE(Settings().dontUseAnyParticleEffects);
    OpenSettledPanel().quality->SetValue(2);
    // Level 2 moves the far clip from 50 to 70, sets the fog end to 28 and lets particle effects
    // back in.
    EXPECT_EQ(FarClip(), 70.0f);
    EXPECT_EQ(platform::RenderSettings::fogEndDistance(), 28.0f);
    EXPECT_FALSE(Settings().dontUseAnyParticleEffects);
}

TEST_F(OptionsTest, SwitchingOnAMethodSwitchesTheOthersOffStoresItAndSteersTheTruck) {
    OpenMenu(2, 0);
    AddTruck();
    // The stored method maps onto two flags: 0 sets the steering wheel, 2 the accelerometer, and 1
    // leaves both off.
    EXPECT_TRUE(Settings().useSteeringWheelForSteering);
    Options& options = OpenSettledPanel();
    const auto on = [&options](int method) { return options.Methods[size_t(method)]->isOn(); };

    ClickOn(std::string(kWindow) + "Method1");
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_EQ(PreferenceStore::GetInt("Steer"), 1);
    EXPECT_FALSE(Settings().useSteeringWheelForSteering);
    EXPECT_FALSE(Settings().useAccelerometerForSteering);

    ClickOn(std::string(kWindow) + "Method2");
    EXPECT_FALSE(on(1));
    EXPECT_EQ(PreferenceStore::GetInt("Steer"), 2);
    EXPECT_TRUE(Settings().useAccelerometerForSteering);

    ClickOn(std::string(kWindow) + "Method2");
    EXPECT_TRUE(on(2)) << "the method in use cannot be switched off by itself";
    EXPECT_EQ(PreferenceStore::GetInt("Steer"), 2);
}

TEST_F(OptionsTest, AnUnknownStoredMethodShowsTilting) {
    // 7 lies outside the methods 0 to 2, and the panel falls back to the last one.
    OpenMenu(2, 7);
    Options& options = OpenPanel();
    EXPECT_TRUE(options.Methods[2]->isOn());
    EXPECT_FALSE(options.Methods[0]->isOn());
}

TEST_F(OptionsTest, APanelClosedBeforeItsListsSettledStillSettlesWhenOpenedAgain) {
    OpenMenu(3, 0);
    Options& options = OpenPanel();
    auto& menu = *Object("Canvas").GetComponent<mudtruck::MainMenu>();
    // Closes the panel while its lists still have a frame to go, lets two frames pass, then opens
    // it again. The wait has to finish after reopening, or the lists would stay locked and the
    // change to 1 below would never be stored.
    menu.OptionsToggle();
    Run(2 * kFrame);
    menu.OptionsToggle();
    Run(2 * kFrame);
    EXPECT_TRUE(options.quality->interactable);
    options.quality->SetValue(1);
    EXPECT_EQ(PreferenceStore::GetInt("Qlty"), 1);
}

}  // namespace
