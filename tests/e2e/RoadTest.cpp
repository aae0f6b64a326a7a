// The road of a stage, from the start scene to the reward and back through the menu, played
// the way a player plays it: taps on the widgets and the driving keys, on a fresh user-data
// folder. A second run of the game binary on the same folder then has to find the progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRig.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "support/GameProcess.h"
#include "support/InputEvents.h"

namespace {

using platform::PreferenceStore;
using ::testing::HasSubstr;

constexpr const char* kPlay = "Canvas/Main Buttons/Play";
constexpr const char* kContinue = "Canvas/Continue";
constexpr const char* kStageButtons = "Canvas/StageMain/Stages/Pages/Page1/";
// Pack 2's prices start at 500 and its penalties are 50 and 20.
constexpr int kStage0Reward = 500 - 50 - 20;

using testsupport::GameRun;

// The game binary, headless, on `data` with the input script `input`.
GameRun RunGame(const std::filesystem::path& data, const std::filesystem::path& input, int frames) {
    return testsupport::RunGame({"--headless", "--frames", std::to_string(frames), "--data-dir",
                                 data.string(), "--input", input.string()});
}

// A tap on each place in turn, a second apart, after the back key has closed whatever
// advert covers the menu.
std::string TapScript(const std::vector<glm::vec2>& places) {
    std::vector<std::string> events{testsupport::KeyEvent(20, "escape", "tap")};
    uint64_t frame = 60;
    for (const glm::vec2 at : places) {
        for (std::string& event : testsupport::ClickEvents(frame, at)) {
            events.push_back(std::move(event));
        }
        frame += 60;
    }
    return testsupport::ScriptText(events);
}

class RoadTest : public GameRig {
protected:
    std::string Label(const std::string& path) {
        return Object(path).GetComponent<platform::Text>()->text;
    }
};

TEST_F(RoadTest, FromTheStartSceneThroughAStageToTheRewardAndBackInANewProcess) {
    Boot(kStart);
    ASSERT_TRUE(RunUntilScene("menu", 1.0)) << "the start scene passes to the menu at once";
    Frames(1);

    // A first run stores its defaults and has nothing to continue.
    EXPECT_EQ(PreferenceStore::GetInt("Level1"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Vbr"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Vlm"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Steer"), 0);
    EXPECT_EQ(PreferenceStore::GetFloat("Sens"), 0.5f);
    EXPECT_TRUE(PreferenceStore::HasKey("Qlty"));
    EXPECT_FALSE(Shown(kContinue));
    CloseAdverts();

    Click(kPlay);
    ASSERT_TRUE(Shown("Canvas/StageMain"));
    const glm::vec2 play = Middle(kPlay);
    const glm::vec2 stage1 = Middle(std::string(kStageButtons) + "1");
    Click(std::string(kStageButtons) + "0");
    EXPECT_EQ(PreferenceStore::GetInt("Stage"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), kPack2);
    EXPECT_GT(LoadThrough("pack2"), 0.0f) << "the loading bar shows the progress";
    ASSERT_EQ(scene().buildIndex(), kPack2);
    CloseAdverts();

    // Stage 0 of pack 2, and only it, is played; the truck is driven to the finish.
    EXPECT_TRUE(Shown("Stage0"));
    for (int stage = 1; stage < 5; ++stage) {
        EXPECT_FALSE(Shown("Stage" + std::to_string(stage)));
    }
    EXPECT_EQ(PreferenceStore::GetInt("PlayedLastlevel"), kPack2);
    EXPECT_LT(DriveStage(0, 60.0), 60.0);
    ASSERT_TRUE(Shown("Canvas/Passed")) << "the truck never reached the finish";
    EXPECT_FALSE(Shown("Canvas/Failed"));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(PreferenceStore::GetInt("Level2"), 1) << "the next stage became selectable";

    // The passed screen counts the reward in once, however long it stays up.
    Run(1.5);
    EXPECT_EQ(PreferenceStore::GetInt("Money"), kStage0Reward);
    EXPECT_EQ(Label("Canvas/Passed/Price"), "+ 500 STAGE REWARD");
    EXPECT_EQ(Label("Canvas/Passed/Damage"), "- 50 DAMAGE");
    EXPECT_EQ(Label("Canvas/Passed/Time"), "- 20 TIME");
    EXPECT_EQ(Label("Canvas/Passed/Total"), "TOTAL : " + std::to_string(kStage0Reward));
    Run(3.0);
    EXPECT_EQ(PreferenceStore::GetInt("Money"), kStage0Reward);

    // The next-stage button leads through the loading scene to stage 1 of the same pack.
    ASSERT_TRUE(Shown("Canvas/Passed/NextStage"));
    Click("Canvas/Passed/NextStage");
    EXPECT_EQ(PreferenceStore::GetInt("Stage"), 1);
    LoadThrough("pack2");
    CloseAdverts();
    EXPECT_TRUE(Shown("Stage1"));
    EXPECT_FALSE(Shown("Stage0"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Run(1.0);

    // The pause menu stops the game and leads back to the main menu.
    Click("Canvas/PauseButton");
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Click("Canvas/Menu/MainMenu");
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), kMenu);
    LoadThrough("menu");
    EXPECT_TRUE(Shown(kContinue));
    EXPECT_EQ(PreferenceStore::GetInt("Money"), kStage0Reward);
    const glm::vec2 resume = Middle(kContinue);

    // The game ends; a new process on the same folder finds the progress: stage "1" is open.
    engine.reset();
    platform::SceneManager::Reset();
    PreferenceStore::Close();
    const auto tapStage1 = data.WriteFile("stage1.json", TapScript({play, stage1}));
    const GameRun opened = RunGame(data.Path(), tapStage1, 300);
    EXPECT_EQ(opened.status, 0) << opened.output;
    EXPECT_THAT(opened.output, HasSubstr("scene 'pack2' (build index 3)"));

    // And once more: continue is shown and reloads the pack played last.
    const auto tapContinue = data.WriteFile("continue.json", TapScript({resume}));
    const GameRun resumed = RunGame(data.Path(), tapContinue, 240);
    EXPECT_EQ(resumed.status, 0) << resumed.output;
    EXPECT_THAT(resumed.output, HasSubstr("scene 'pack2' (build index 3)"));

    PreferenceStore::Open(data / "preferences.json");
    EXPECT_EQ(PreferenceStore::GetInt("Level2"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Stage"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("LoadLevel"), kPack2);
    EXPECT_EQ(PreferenceStore::GetInt("Money"), kStage0Reward);
}

}  // namespace
