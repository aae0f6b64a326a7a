/*
 * Checks that a wait bar fills over ten seconds of real time, then requests a single restart of
 * the stage, and that time spent hidden does not count. MakeBar builds the hierarchy, Run steps
 * the engine at 60 frames a second, and the tests read the image's fill amount. Restarts are seen
 * indirectly, through the error lines held by the log capture.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "stage/CallAndShowInterstitial.h"
#include "stage/GameEngine.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"
#include "truck/WaitBar.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A wait bar deep under a display root whose stage controller restarts the stage. No scene
// list is loaded, so every restart request leaves one error line and the stage stays.
class WaitBarTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        // Preferences live in this test's own temporary directory, which as a member outlasts the
        // Close in TearDown.
        platform::PreferenceStore::Open(dir / "preferences.json");
    }
    void TearDown() override {
        platform::PreferenceStore::Close();
        EngineTestBase::TearDown();
    }
    mudtruck::WaitBar& MakeBar(bool screenShown = true) {
        platform::Scene& scene = platform::SceneManager::ActiveScene();
        platform::GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<mudtruck::GameEngine>();
        root.AddComponent<mudtruck::CallAndShowInterstitial>();
        platform::GameObject& screen = scene.CreateObject("Passed", &root.transform());
        // Set before the bar is created beneath it, so with `screenShown` false the bar is
        // inactive from the start.
        screen.SetActive(screenShown);
        platform::GameObject& barObject = scene.CreateObject("WaitBar", &screen.transform());
        auto& bar = barObject.AddComponent<mudtruck::WaitBar>();
        fill = &barObject.AddComponent<platform::Image>();
        bar.Bar = *fill;
        return bar;
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine.Frame(kFrame);
        }
    }
    // Counts every captured error, so an unrelated one would show up as a restart too.
    size_t Restarts() const { return log.Count(platform::LogLevel::Error); }

    TempDirectory dir;
    platform::Engine engine;
    platform::LogCapture log{platform::LogCapture::Echo::Silence};
    platform::Image* fill = nullptr;
};

// One frame adds 1/60 s of 10 s, or 0.1/60 of the bar. The runs then add 300, 294 and 12 frames:
// 595 frames are about 9.92 s, just short of full, and 607 are about 10.12 s, just past it. The
// last three seconds show that a full bar does not ask again.
TEST_F(WaitBarTest, FillsInTenRealSecondsWhileTheGameIsPausedThenMovesOnOnce) {
    MakeBar();
    platform::Time::SetTimeScale(0.0f);
    engine.Frame(kFrame);
    EXPECT_NEAR(fill->fillAmount(), 0.1f / 60.0f, 1e-6f);
    Run(5.0);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
    Run(4.9);
    EXPECT_EQ(Restarts(), 0u);
    Run(0.2);
    EXPECT_EQ(Restarts(), 1u);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    Run(3.0);
    EXPECT_EQ(Restarts(), 1u);
}

// The stale 0.7 proves that the bar resets the image itself, and 12 hidden seconds would be enough
// to fill it if they counted.
TEST_F(WaitBarTest, ABarOnAScreenShownLaterStartsEmpty) {
    mudtruck::WaitBar& bar = MakeBar(false);
    fill->SetFillAmount(0.7f);
    Run(12.0);
    EXPECT_EQ(Restarts(), 0u);
    bar.transform().parent()->gameObject().SetActive(true);
    engine.Frame(kFrame);
    EXPECT_NEAR(fill->fillAmount(), 0.1f / 60.0f, 1e-6f);
}

}  // namespace
