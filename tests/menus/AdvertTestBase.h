#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/services/Application.h"
#include "platform/services/InterstitialService.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestBase.h"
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
        const auto corners = widget.GetComponent<platform::RectTransform>()->GetWorldCorners();
        const glm::vec2 at = (corners[0] + corners[2]) * 0.5f;
        const std::string point =
            R"("pointer": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
        const uint64_t next = platform::Time::frameCount();
        Play(AtFrame(next) + point + R"(, "action": "press"}, )" + AtFrame(next + 1) + point +
             R"(, "action": "release"})");
    }
    // A key pressed for one frame, then released.
    void Tap(const std::string& key) {
        Play(AtFrame(platform::Time::frameCount()) + R"("key": ")" + key +
             R"(", "action": "tap"})");
    }

private:
    static std::string AtFrame(uint64_t frame) {
        return R"({"frame": )" + std::to_string(frame) + ", ";
    }
    // Plays the input events over the next two frames.
    void Play(const std::string& events) {
        std::string error;
        auto script = platform::InputScript::Parse(R"({"events": [)" + events + "]}", error);
        ASSERT_TRUE(script) << error;
        engine.SetInputScript(std::move(*script));
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }

protected:
    TempDirectory dir;
    platform::Engine engine;
};
