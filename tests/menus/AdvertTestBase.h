#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/services/Application.h"
#include "platform/services/InterstitialService.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestBase.h"
#include "support/InputEvents.h"
#include "support/TempDirectory.h"

// Engine frames on a fresh preference store, headless (store links are logged, not opened).
// The services are put back to their stand-ins after the scene's objects are gone.
class AdvertTestBase : public EngineTestBase {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        EngineTestBase::SetUp();
        ResetServices();
        platform::Application::SetHeadless(true);
        platform::PreferenceStore::Open(dir / "preferences.json");
    }
    void TearDown() override {
        platform::PreferenceStore::Close();
        EngineTestBase::TearDown();
        ResetServices();
    }
    static void ResetServices() {
        platform::InterstitialService::Reset();
        platform::RewardedVideoService::Reset();
        platform::AppServices::Reset();
    }

    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine.Frame(kFrame);
        }
    }
    // A mouse click at the middle of the widget, over two frames.
    void Click(platform::GameObject& widget) {
        Play(testsupport::ClickEvents(platform::Time::frameCount(), testsupport::Centre(widget)));
    }
    // A key pressed for one frame, then released.
    void Tap(const std::string& key) {
        Play({testsupport::KeyEvent(platform::Time::frameCount(), key, "tap")});
    }

private:
    // Plays the input events over the next two frames.
    void Play(const std::vector<std::string>& events) {
        auto script = testsupport::Script(events);
        ASSERT_TRUE(script);
        engine.SetInputScript(std::move(*script));
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }

protected:
    TempDirectory dir;
    platform::Engine engine;
};
