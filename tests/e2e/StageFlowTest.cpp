// The edges of the stage flow on the game's own packs and screens: the pack arithmetic across
// both packs and past the last one, the locked menu of an ended stage, a stored stage that is
// not in the pack, and the save game's keys and checkpoint.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "GameRig.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/FailZone.h"

namespace {

using platform::PreferenceStore;

constexpr int kAbsent = -1;

int Stored(const std::string& key) {
    return PreferenceStore::HasKey(key) ? PreferenceStore::GetInt(key) : kAbsent;
}

void Store(const std::string& key, int value) {
    if (value != kAbsent) {
        PreferenceStore::SetInt(key, value);
    }
}

// The developer key "n" passes stages here.
class StageFlowTest : public GameRig {
protected:
    void SetUp() override {
        GameRig::SetUp();
        platform::Application::SetDeveloperKeys(true);
    }
    void Open(int pack, int stage) {
        PreferenceStore::SetInt("Stage", stage);
        PreferenceStore::SetInt("LoadLevel", pack);
        Boot(pack);
        Frames(1);
    }
    // A fresh game on a fresh store, for the next row of a table.
    void Restart() {
        TearDown();
        SetUp();
        PreferenceStore::DeleteAll();
    }
    // Drops the truck into the first ravine of the shown stage and waits for the failed screen.
    void FailInTheRavine(int stage) {
        const auto* zone =
            Object("Stage" + std::to_string(stage)).GetComponentInChildren<mudtruck::FailZone>();
        ASSERT_NE(zone, nullptr);
        PutTruckInto(stage, zone->gameObject());
        Run(4.0);
        ASSERT_TRUE(Shown("Canvas/Failed"));
    }
    glm::vec3 TruckAt() { return scene().FindWithTag("Player")->transform().position(); }
};

// Finishing with the developer key and going on with the next-stage button, from the last
// stage of pack 2 into pack 3 and from the last stage of pack 3, the last pack, to the menu.
TEST_F(StageFlowTest, TheNextStageButtonLeadsAcrossPacksAndPastTheLastBackToTheMenu) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    struct Case {
        int pack;  // build index
        int stage;
        int level2Before, level3Before, level4Before;
        int level2After, level3After, level4After;
        int reward;
        int nextStage, nextLoadLevel;
        const char* nextScene;
    };
    const Case cases[] = {
        {kPack2, 9, 9, kAbsent, kAbsent, 9, 0, kAbsent, 1600 - 70, 0, kPack3, "pack3"},
        {kPack3, 0, 9, 0, kAbsent, 9, 1, kAbsent, 1000 - 140, 1, kPack3, "pack3"},
        {kPack3, 1, 9, 1, kAbsent, 9, 2, kAbsent, 1200 - 140, 2, kPack3, "pack3"},
        {kPack3, 2, 9, 3, kAbsent, 9, 3, kAbsent, 1400 - 140, 3, kPack3, "pack3"},
        {kPack3, 4, 9, 4, kAbsent, 9, 4, 0, 2000 - 140, 0, kMenu, "menu"},
    };
    for (const Case& c : cases) {
        Restart();
        const std::string where =
            "pack " + std::to_string(c.pack - 1) + " stage " + std::to_string(c.stage);
        Store("Level2", c.level2Before);
        Store("Level3", c.level3Before);
        Store("Level4", c.level4Before);
        Open(c.pack, c.stage);
        Tap("n");
        Run(1.5);
        EXPECT_EQ(Stored("Level2"), c.level2After) << where;
        EXPECT_EQ(Stored("Level3"), c.level3After) << where;
        EXPECT_EQ(Stored("Level4"), c.level4After) << where;
        EXPECT_EQ(PreferenceStore::GetInt("Money"), c.reward) << where;

        Click("Canvas/Passed/NextStage");
        EXPECT_EQ(PreferenceStore::GetInt("Stage"), c.nextStage) << where;
        EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), c.nextLoadLevel) << where;
        LoadThrough(c.nextScene);
        if (scene().name() != "menu") {
            EXPECT_TRUE(Shown("Stage" + std::to_string(c.nextStage))) << where;
        }
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << "the normal road logs no errors";
}

// Once failed or passed, the pause button leaves the menu up and time stopped; the screen's
// own button still leads on.
TEST_F(StageFlowTest, AnEndedStageKeepsItsMenuUpUntilItIsLeft) {
    struct Case {
        bool fail;
        const char* leave;
        int stageAfter;
    };
    const Case cases[] = {{true, "Canvas/Failed/TryAgain", 2},
                          {false, "Canvas/Passed/NextStage", 3}};
    for (const Case& c : cases) {
        Restart();
        Open(kPack2, 2);
        if (c.fail) {
            FailInTheRavine(2);
        } else {
            Tap("n");
            Run(1.0);
        }
        Click("Canvas/PauseButton");
        Run(1.0);
        EXPECT_TRUE(Shown("Canvas/Menu")) << (c.fail ? "failed" : "passed");
        EXPECT_FALSE(Shown("Canvas/Menu/Resume"));
        EXPECT_EQ(platform::Time::timeScale(), 0.0f);
        Click(c.leave);
        LoadThrough("pack2");
        EXPECT_TRUE(Shown("Stage" + std::to_string(c.stageAfter)));
        EXPECT_FALSE(Shown("Canvas/Menu"));
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    }
}

TEST_F(StageFlowTest, AStoredStageThatThePackDoesNotHaveShowsNoStage) {
    Open(kPack2, 10);
    for (int stage = 0; stage < 10; ++stage) {
        EXPECT_FALSE(Shown("Stage" + std::to_string(stage))) << stage;
    }
}

// What a stage start does with the save game's keys.
TEST_F(StageFlowTest, AStageEnteredNormallyForgetsTheSavedPositionAndACheckpointRestoresIt) {
    struct Case {
        bool checkPoint;
        bool saved;
        bool savedAfter;       // "PPX" exists after the start
        bool checkPointAfter;  // "CheckPoint" exists after the start
        bool atSave;           // the truck stands at the saved position
    };
    const Case cases[] = {
        {false, true, false, false, false},  // from the menu: the save is forgotten
        {true, false, false, true, false},   // nothing to restore: the flag stays
        {true, true, true, false, true},     // the checkpoint: restored, flag used up
    };
    const glm::vec3 save{4.0f, 1.5f, 20.0f};
    for (const Case& c : cases) {
        Restart();
        if (c.checkPoint) {
            PreferenceStore::SetInt("CheckPoint", 1);
        }
        if (c.saved) {
            PreferenceStore::SetFloat("PPX", save.x);
            PreferenceStore::SetFloat("PPY", save.y);
            PreferenceStore::SetFloat("PPZ", save.z);
            PreferenceStore::SetFloat("PRY", 10.0f);
        }
        Open(kPack2, 1);
        const std::string where = std::string(c.checkPoint ? "checkpoint" : "no checkpoint") +
                                  (c.saved ? ", saved" : ", nothing saved");
        EXPECT_EQ(PreferenceStore::HasKey("PPX"), c.savedAfter) << where;
        EXPECT_EQ(PreferenceStore::HasKey("PPZ"), c.saved) << where << ": only PPX goes";
        EXPECT_EQ(PreferenceStore::HasKey("CheckPoint"), c.checkPointAfter) << where;
        EXPECT_EQ(glm::distance(TruckAt(), save) < 0.5f, c.atSave) << where;
        Click("Canvas/PauseButton");
        EXPECT_EQ(Shown("Canvas/Menu/Checkpoint"), c.savedAfter) << where;
    }
}

// Driving on, the position of 30 s in is committed at 45 s; the checkpoint button then
// restarts the stage there.
TEST_F(StageFlowTest, TheCheckpointButtonRestartsTheStageWhereTheTruckWasSaved) {
    Open(kPack2, 4);
    DriveStage(4, 30.0);
    const glm::vec3 at30 = TruckAt();
    DriveStage(4, 15.5);
    ASSERT_FALSE(Shown("Canvas/Passed"));
    ASSERT_TRUE(PreferenceStore::HasKey("PPX")) << "nothing was saved in 45 s of driving";
    const glm::vec3 saved{PreferenceStore::GetFloat("PPX"), PreferenceStore::GetFloat("PPY"),
                          PreferenceStore::GetFloat("PPZ")};
    EXPECT_LT(glm::distance(saved, at30), 1.5f) << "not the position of 30 s in";

    Click("Canvas/PauseButton");
    ASSERT_TRUE(Shown("Canvas/Menu/Checkpoint"));
    Click("Canvas/Menu/Checkpoint");
    LoadThrough("pack2");
    EXPECT_TRUE(Shown("Stage4"));
    EXPECT_LT(glm::distance(TruckAt(), saved), 0.5f);
    EXPECT_FALSE(PreferenceStore::HasKey("CheckPoint"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
