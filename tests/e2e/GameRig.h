#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "menus/LocalServices.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineTestBase.h"
#include "support/GameScenes.h"
#include "support/TempDirectory.h"

// One stage of a pack, for tests that run on every stage.
struct StageCase {
    int pack;  // build index
    int stage;
};
void PrintTo(const StageCase& stage, std::ostream* out);
std::string StageName(const testing::TestParamInfo<StageCase>& info);
// Every stage of both packs.
const std::vector<StageCase>& EveryStage();

// The whole game in this process, as the headless binary runs it: the game's own scene list,
// components and local advert services, real physics, frames of 1/60 s and a fresh user-data
// folder. Input reaches the game as scripted events, as from the player's mouse and keyboard.
class GameRig : public EngineTestBase {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kStart = 0;
    static constexpr int kMenu = 1;
    static constexpr int kPack2 = 3;
    static constexpr int kPack3 = 4;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene at `buildIndex` at once, as the game does at start-up.
    void Boot(int buildIndex);
    void Frames(int count);
    void Run(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
    // Runs frames until `done` holds, at most `seconds` of frames; false if it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    bool RunUntilScene(const std::string& name, double seconds);

    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    // An object of the active scene by its "root/child" path, shown or not; nullptr if none.
    platform::GameObject* Find(const std::string& path);
    platform::GameObject& Object(const std::string& path);
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }

    // A mouse click at the middle of the widget, or at a point in screen pixels, over two
    // frames.
    void Click(const std::string& path);
    void ClickAt(glm::vec2 at);
    // A key pressed for one frame.
    void Tap(const std::string& key);
    // The middle of a widget in screen pixels, from the bottom left.
    glm::vec2 Middle(const std::string& path);

    // Closes an in-house advert or interstitial that covers the screen, with the back key.
    void CloseAdverts();
    // Runs the loading scene until it hands over to `target`; how far its bar got.
    float LoadThrough(const std::string& target);

    // Puts the truck, standing still, just above the ground of stage group `stage` at the
    // middle of `zone`'s box.
    void PutTruckInto(int stage, const platform::GameObject& zone);

    // A click on the gear lever's "D" when the lever is not in drive (the gear tutorial's
    // stage starts in park).
    void PutInDrive();

    // Plays the shown stage `stage` of the pack scene as a player would: puts the lever in
    // drive if it is not, switches to four-wheel drive on the drive selector, then holds the
    // throttle and steers along the stage's road until the passed or failed screen comes up;
    // `eachFrame`, if given, looks on after every frame. Returns the game seconds driven.
    double DriveStage(int stage, double limit, const std::function<void()>& eachFrame = {});

    TempDirectory data;
    std::unique_ptr<mudtruck::LocalServices> services;
    std::unique_ptr<platform::Engine> engine;

private:
    void Play(const std::vector<std::string>& events);
};
