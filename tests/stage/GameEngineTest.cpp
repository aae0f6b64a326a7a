/*
 * Checks the stage controller through what it leaves behind: values in the preference store,
 * active flags of screen objects, the time scale and the active scene. MakeStage stores the stage
 * number, builds a wired controller on the Canvas and runs one frame to start it; the tests then
 * call the controller and step the engine where it has to wait. Tests that go through a table call
 * Reload before each row, because progress and money would otherwise carry over.
 */
#include <gtest/gtest.h>

#include "StageRig.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "stage/CallAndShowInterstitial.h"
#include "stage/GameEngine.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

using mudtruck::GameEngine;
using platform::GameObject;
using platform::PreferenceStore;

// A stage pack scene at build index 3 (pack 2, with pack 3 after it) with five stages and the
// screens the stage controller switches.
class GameEngineTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        PreferenceStore::Open(dir / "preferences.json");
        dir.WriteFile("start.json", R"({"objects": []})");
        dir.WriteFile("menu.json", R"({"objects": [{"name": "Menu"}]})");
        dir.WriteFile("Loading.json", R"({"objects": [{"name": "Bar"}]})");
        dir.WriteFile("pack2.json", R"({"objects": [{"name": "Canvas"}]})");
        dir.WriteFile("pack3.json", R"({"objects": [{"name": "Canvas"}]})");
        dir.WriteFile("build.json", R"({"scenes": ["start.json", "menu.json", "Loading.json",
                                                   "pack2.json", "pack3.json"]})");
        // ScenePathAt looks in this list, so it must be loaded first. The indices follow its
        // order: start 0, menu 1, Loading 2, pack2 3, pack3 4.
        ASSERT_TRUE(platform::SceneManager::LoadBuildList(dir / "build.json"));
        ASSERT_TRUE(platform::SceneManager::LoadNow(platform::SceneManager::ScenePathAt(3), 3));
    }
    void TearDown() override {
        // Reload opens the same file again from the same folder, so the values must be deleted
        // while the store is still open.
        PreferenceStore::DeleteAll();
        PreferenceStore::Close();
        EngineTestBase::TearDown();
    }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    platform::Ref<GameObject> Panel(const std::string& name, bool active = false) {
        GameObject& panel = scene().CreateObject(name);
        panel.SetActive(active);
        return &panel;
    }
    // The stage number and the controller's fields must be set before the frame at the end, in
    // which the controller starts and reads them. The five stage objects begin active, so a test
    // can see that the start hides the others. Stages count from 0, so 4 is the last.
    GameEngine& MakeStage(int stage) {
        PreferenceStore::SetInt("Stage", stage);
        GameObject& canvas = *scene().Find("Canvas");
        GameEngine& controller = canvas.AddComponent<GameEngine>();
        controller.MaxStage = 5;
        controller.prices = {100, 200, 500, 700, 900};
        for (int i = 0; i < 5; ++i) {
            controller.Stages.push_back(Panel("Stage" + std::to_string(i), true));
        }
        WireStageScreens(canvas, controller, [this](const std::string& name, bool shown) {
            return Panel(name, shown);
        });
        engine.Frame(1.0 / 60.0);
        return controller;
    }
    // A fresh scene and store for the next row of a table.
    void Reload() {
        TearDown();
        SetUp();
    }
    // Cuts any part of a frame: 1.5 s is 90 frames and 2.5 s is 150.
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            engine.Frame(1.0 / 60.0);
        }
    }

    TempDirectory dir;
    // Stays the same across Reload, which replaces only the scene and the store.
    platform::Engine engine;
};

TEST_F(GameEngineTest, StartShowsOnlyTheStoredStage) {
    PreferenceStore::SetInt("Vlm", 0);
    GameEngine& stage = MakeStage(2);
    EXPECT_EQ(stage.Stage, 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stage.Stages[size_t(i)]->activeSelf(), i == 2);
    }
    EXPECT_EQ(PreferenceStore::GetInt("PlayedLastlevel"), 3);
}

struct Progress {
    int stage;
    int level2Before;  // -1: absent
    int level3Before;
    int level2After;
    int level3After;
};

TEST_F(GameEngineTest, FinishingRaisesProgressButNeverLowersIt) {
    // Finishing stage 2 offers 3 as the new Level2, which replaces 1 but not 4. Stage 4 is the
    // last, so Level2 stays at 4 instead of going to 5, and Level3 is created with 0 only if it is
    // absent.
    const Progress cases[] = {
        {2, 1, -1, 3, -1},  // the next stage becomes selectable
        {2, 4, -1, 4, -1},  // progress never goes down
        {4, 4, -1, 4, 0},   // last stage: the next pack opens
        {4, 4, 3, 4, 3},    // ... and an opened pack is left alone
    };
    for (const Progress& c : cases) {
        Reload();
        if (c.level2Before >= 0)
            PreferenceStore::SetInt("Level2", c.level2Before);
        if (c.level3Before >= 0)
            PreferenceStore::SetInt("Level3", c.level3Before);
        MakeStage(c.stage).FinishStage();
        EXPECT_EQ(PreferenceStore::GetInt("Level2"), c.level2After) << "stage " << c.stage;
        // Asks for the key first, so that an absent Level3 is told apart from a stored 0.
        EXPECT_EQ(PreferenceStore::HasKey("Level3") ? PreferenceStore::GetInt("Level3") : -1,
                  c.level3After)
            << "stage " << c.stage;
    }
}

TEST_F(GameEngineTest, TheRewardIsPaidOnceAndMayBeNegative) {
    // The reward is the stage's price less both penalties. Stage 2 has the price 500, so 500 - 50
    // - 20 = 430 and 500 - 600 - 0 = -100.
    const std::tuple<int, int, int> cases[] = {{50, 20, 430}, {600, 0, -100}};
    for (const auto& [damage, time, reward] : cases) {
        Reload();
        PreferenceStore::SetInt("Money", 1000);
        GameEngine& stage = MakeStage(2);
        stage.dmgpen = damage;
        stage.timepen = time;
        GameObject& total = scene().CreateObject("Total");
        stage.totalt = &total.AddComponent<platform::Text>();
        stage.totalt->text = "Total";
        stage.FinishStage();
        Run(1.5);
        EXPECT_EQ(PreferenceStore::GetInt("Money"), 1000 + reward);
        EXPECT_EQ(stage.totalt->text, "Total : " + std::to_string(reward));
        EXPECT_TRUE(stage.NextLevel->activeSelf());
        // A full wait bar leads on to the next stage.
        stage.gameObject().GetComponent<mudtruck::CallAndShowInterstitial>()->DoNext();
        EXPECT_EQ(PreferenceStore::GetInt("Stage"), 3);
        // The first call pays the reward again and the second adds nothing: 1000, 1430, 1860 in
        // the first row and 1000, 900, 800 in the second.
        stage.MakeItDouble();
        stage.MakeItDouble();
        EXPECT_EQ(PreferenceStore::GetInt("Money"), 1000 + 2 * reward);
    }
}

TEST_F(GameEngineTest, PassedAndFailedExcludeEachOther) {
    GameEngine& stage = MakeStage(0);
    stage.LevelFailed();
    Run(1.0);
    stage.FinishStage();  // within the 2 s fail wait: the finish wins
    // Runs well past the end of the fail wait, so a failure that was still pending would show up
    // here.
    Run(3.0);
    EXPECT_TRUE(stage.PassedObj->activeSelf());
    EXPECT_FALSE(stage.FailedObj->activeSelf());
    stage.MenuToggle();
    EXPECT_TRUE(stage.Menu->activeSelf()) << "a passed stage's menu cannot be closed";

    Reload();
    // A new reference is needed, because Reload replaced the scene that held the first controller.
    GameEngine& failing = MakeStage(0);
    failing.LevelFailed();
    Run(2.5);
    EXPECT_TRUE(failing.FailedObj->activeSelf());
    EXPECT_FALSE(failing.ResumeLevel->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // Once the failure is on screen the order is settled, and a late finish must not show the
    // passed screen.
    failing.FinishStage();
    EXPECT_FALSE(failing.PassedObj->activeSelf());
}

TEST_F(GameEngineTest, TheMenuStopsTimeAndOffersTheCheckpointOnlyWhenOneExists) {
    GameEngine& stage = MakeStage(1);
    stage.MenuToggle();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(stage.reloadObj->activeSelf());
    stage.MenuToggle();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    // The presence of this key stands for a checkpoint. The menu is closed at this point, so the
    // next toggle opens it and looks again.
    PreferenceStore::SetFloat("PPX", 1.0f);
    stage.MenuToggle();
    EXPECT_TRUE(stage.reloadObj->activeSelf());
}

TEST_F(GameEngineTest, LeavingStoresWhereTheLoadingSceneGoesNext) {
    // Stage 2 leads to stage 3 in the same scene, index 3. Stage 4 is the last, so the number
    // starts again at 0 and the index moves on to 4, the next pack.
    const std::tuple<int, int, int> cases[] = {{2, 3, 3}, {4, 0, 4}};  // stage → Stage, LoadLevel
    for (const auto& [played, nextStage, loadLevel] : cases) {
        Reload();
        MakeStage(played).LoadNextLevel();
        EXPECT_EQ(PreferenceStore::GetInt("Stage"), nextStage);
        EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), loadLevel);
        // The stored values are there as soon as the call returns; the scene is checked only after
        // a frame has given the load a chance to happen.
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(scene().name(), "Loading");
    }
    Reload();
    // This request leads to the menu, which has index 1 in the build list, whatever stage was
    // played.
    MakeStage(1).gameObject().GetComponent<mudtruck::CallAndShowInterstitial>()->RequestReklam(2);
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), 1);
}

}  // namespace
