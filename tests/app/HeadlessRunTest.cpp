#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TempDirectory.h"

namespace {

using ::testing::HasSubstr;

using testsupport::GameRun;
using testsupport::RunGame;

TEST(HeadlessRunTest, StartsAtTheStartSceneEndsInTheMenuAndSaysWhatHappened) {
    TempDirectory data;
    const GameRun run =
        RunGame({"--headless", "--seconds", "1", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("scene 'menu' (build index 1), 60 frames, 1.00 s"));
    EXPECT_TRUE(std::filesystem::exists(data / "mudtruck.log"));
}

TEST(HeadlessRunTest, ABrokenSceneFileIsOneErrorAndAFailingStatus) {
    TempDirectory data;
    const auto scene = data.WriteFile("bad.json", R"({"objects": [{"name": "A", "layer": "x"}]})");
    const GameRun run = RunGame({"--headless", "--frames", "3", "--data-dir", data.Path().string(),
                                 "--scene-file", scene.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("bad.json: object 'A', key 'layer'"));
    EXPECT_THAT(run.output, HasSubstr("3 frames"));
}

TEST(HeadlessRunTest, BadArgumentsPrintTheUsage) {
    const GameRun run = RunGame({"--frames"});
    EXPECT_EQ(run.status, 64);
    EXPECT_THAT(run.output, HasSubstr("usage: mudtruck"));
}

}  // namespace
