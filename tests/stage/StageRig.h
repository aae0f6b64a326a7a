/*
 * Builds a small playable game around one stage: a preference store and scene files in a temporary
 * directory, a build list, and an engine with Bullet physics. SetUp ends with the pack scene
 * active; a test then adds the controller with MakeStage, or finds it in the scene its PackScene
 * override supplies, and moves time on with Run. The scene, the store and the build list are
 * reached through static calls, so one rig has to be taken down before the next is set up.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/CallAndShowInterstitial.h"
#include "stage/GameEngine.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

// Gives the stage controller its menu, resume, options, failed, passed, next-stage and
// reload-checkpoint screens, made by `panel(name, shown)`, and puts the end-of-stage
// dispatcher beside it.
template <class MakePanel>
void WireStageScreens(platform::GameObject& canvas, mudtruck::GameEngine& controller,
                      MakePanel&& panel) {
    controller.Menu = panel("Menu", false);
    controller.NextLevel = panel("NextLevel", false);
    // The resume screen is the one panel that starts shown.
    controller.ResumeLevel = panel("Resume", true);
    controller.Options = panel("Options", false);
    controller.FailedObj = panel("Failed", false);
    controller.PassedObj = panel("Passed", false);
    controller.reloadObj = panel("Reload", false);
    canvas.AddComponent<mudtruck::CallAndShowInterstitial>();
}

// Stage 0 of a five-stage pack at build index 3, run on Bullet: the display root "Canvas"
// with the stage controller, the dispatcher and the screens they switch, and a loading scene
// to leave through.
class StageRig : public EngineTestBase {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTestBase::SetUp();
        platform::PreferenceStore::Open(dir / "preferences.json");
        dir.WriteFile("start.json", R"({"objects": []})");
        dir.WriteFile("menu.json", R"({"objects": []})");
        dir.WriteFile("Loading.json", R"({"objects": []})");
        // SetUp runs after construction, so a derived fixture's PackScene is the one called here.
        dir.WriteFile("pack2.json", PackScene());
        dir.WriteFile("build.json",
                      R"({"scenes": ["start.json", "menu.json", "Loading.json", "pack2.json"]})");
        ASSERT_TRUE(platform::SceneManager::LoadBuildList(dir / "build.json"));
        // pack2.json is fourth in the list, so its index is 3. It is loaded before the engine
        // exists, and the first frame already runs in it.
        ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(3), 3));
        platform::EngineBackends backends;
        backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
        engine = std::make_unique<platform::Engine>(std::move(backends));
    }
    void TearDown() override {
        // The engine goes first, while the store and the scene it works with are still there.
        engine.reset();
        platform::PreferenceStore::DeleteAll();
        platform::PreferenceStore::Close();
        EngineTestBase::TearDown();
    }

    // The objects of the pack's scene file.
    virtual std::string PackScene() const { return R"({"objects": [{"name": "Canvas"}]})"; }

    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    // Valid while the pack scene is active; the loading scene written above has no "Canvas" to
    // find.
    platform::GameObject& canvas() { return *scene().Find("Canvas"); }

    // Call it once per rig, and not where the scene already carries a controller, since it adds a
    // new one. `prices` holds one reward for each of the five stages.
    mudtruck::GameEngine& MakeStage() {
        mudtruck::GameEngine& controller = canvas().AddComponent<mudtruck::GameEngine>();
        controller.MaxStage = 5;
        controller.prices = {500, 600, 700, 800, 900};
        controller.dmgpen = 50;
        controller.timepen = 20;
        WireStageScreens(canvas(), controller, [this](const std::string& name, bool shown) {
            return Panel(name, shown);
        });
        return controller;
    }
    platform::Ref<platform::GameObject> Panel(const std::string& name, bool active = false) {
        platform::GameObject& panel = scene().CreateObject(name, &canvas().transform());
        panel.SetActive(active);
        return &panel;
    }
    void Run(double seconds) {
        // Rounds to whole frames: 0.1 s is 6 frames and 2.5 s is 150.
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            engine->Frame(kFrame);
        }
    }

    TempDirectory dir;
    // Held by pointer so that SetUp can create it after the scene and TearDown can drop it early,
    // which also lets a test rebuild the rig between cases.
    std::unique_ptr<platform::Engine> engine;
};
