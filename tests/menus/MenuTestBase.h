#pragma once

#include <memory>
#include <string>

#include "AdvertFakes.h"
#include "AdvertTestBase.h"
#include "app/Backends.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/GameScenes.h"

// The game's own scene list and scene files, on a fresh preference store, with a recording
// interstitial service standing in for the outside one.
class MenuTestBase : public AdvertTestBase {
protected:
    static constexpr int kStart = 0;
    static constexpr int kMenu = 1;
    static constexpr int kLoading = 2;

    void SetUp() override {
        AdvertTestBase::SetUp();
        ResetSceneSettings();
        mudtruck::RegisterComponents();
        ASSERT_TRUE(platform::SceneManager::LoadBuildList(platform::Resources::DataRoot() /
                                                          "scenes" / "build.json"));
        auto owned = std::make_unique<RecordingInterstitials>();
        interstitials = owned.get();
        platform::InterstitialService::Install(std::move(owned));
    }
    void TearDown() override {
        AdvertTestBase::TearDown();
        ResetSceneSettings();
    }

    // Builds the scene at `buildIndex` at once and runs its first frame.
    void Open(int buildIndex) {
        ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(buildIndex),
                                                    buildIndex));
        engine.Frame(kFrame);
    }
    // An object of the active scene by its "root/child" path, shown or not.
    platform::GameObject& Object(const std::string& path) { return ObjectByPath(scene(), path); }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    // Clicks the widget at `path`; the click takes two frames.
    void ClickOn(const std::string& path) { Click(Object(path)); }

    RecordingInterstitials* interstitials = nullptr;
};
