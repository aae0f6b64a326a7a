// The options panel of a stage's pause menu, worked with the pointer: the truck takes the new
// quality and steering method at once, and both are stored.
#include <gtest/gtest.h>

#include "GameRig.h"
#include "ground/VDX_WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Toggle.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/VDX_Settings.h"

namespace {

using platform::PreferenceStore;

class StageOptionsTest : public GameRig {
protected:
    void OpenOptions() {
        Click("Canvas/PauseButton");
        Click("Canvas/Menu/OptionsButton");
        ASSERT_TRUE(Shown("Canvas/Options"));
        Frames(2);  // the lists come alive a moment after the panel opens
    }
    void ChooseQuality(const std::string& option) {
        Click("Canvas/Options/Window/Quality");
        Click("Canvas/Dropdown List/Item " + option);
    }
    const mudtruck::VDX_Settings& settings() { return *mudtruck::VDX_Settings::Instance(); }
};

TEST_F(StageOptionsTest, QualityAndSteeringChangeTheTruckAtOnceAndAreStored) {
    PreferenceStore::SetInt("Qlty", 0);
    PreferenceStore::SetInt("Steer", 0);
    // Particles are still off from an earlier stage played at the lowest quality.
    mudtruck::VDX_Settings::Instance()->dontUseAnyParticleEffects = true;
    Boot(kPack2);
    Frames(2);
    const auto* wheel =
        scene().FindWithTag("Player")->GetComponentInChildren<mudtruck::VDX_WheelCollider>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->allWheelParticles.empty());
    EXPECT_FLOAT_EQ(platform::Camera::main()->farClipPlane, 50.0f);

    OpenOptions();
    ChooseQuality("High");
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PreferenceStore::GetInt("Qlty"), 2);
    EXPECT_FALSE(settings().dontUseAnyParticleEffects);
    EXPECT_FLOAT_EQ(platform::Camera::main()->farClipPlane, 70.0f);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance(), 28.0f);

    Click("Canvas/Options/Window/Method1");
    EXPECT_EQ(PreferenceStore::GetInt("Steer"), 1);
    EXPECT_FALSE(settings().useSteeringWheelForSteering);
    EXPECT_FALSE(settings().useAccelerometerForSteering);
    EXPECT_FALSE(Object("Canvas/Options/Window/Method0").GetComponent<platform::Toggle>()->isOn());
    Click("Canvas/Options/Window/Method2");
    EXPECT_EQ(PreferenceStore::GetInt("Steer"), 2);
    EXPECT_TRUE(settings().useAccelerometerForSteering);

    // Back to the stage: the wheels made without particles have them now.
    Click("Canvas/Options/Window/Back");
    Click("Canvas/Menu/Resume");
    Frames(3);
    EXPECT_FALSE(wheel->allWheelParticles.empty());
}

}  // namespace
