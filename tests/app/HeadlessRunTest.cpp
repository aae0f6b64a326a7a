/*
 * Starts the real game as a child process and judges it by its exit status, its printed output and
 * the files it leaves. Each run that plays gets a temporary data folder, so saves and logs do not
 * reach other tests. The replay and repeat tests compare the summary lines of two runs, which
 * holds only while the simulation depends on nothing but its seed, input and frame lengths.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
    // One simulated second is 60 frames, so a headless run steps at 1/60 s.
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
    // The scene error does not stop the run: all three frames are still played, and the failure
    // shows in the exit status.
    EXPECT_THAT(run.output, HasSubstr("3 frames"));
}

TEST(HeadlessRunTest, BadArgumentsPrintTheUsage) {
    const GameRun run = RunGame({"--frames"});
    EXPECT_EQ(run.status, 64);
    EXPECT_THAT(run.output, HasSubstr("usage: mudtruck"));
}

// The summary line after the scene: frames, simulated seconds and game time.
std::string Clock(const std::string& output) {
    // For "60 frames, 1.00 s" the result starts at "frames, 1.00 s", without the count. Text that
    // lacks the summary gives an empty string.
    const size_t at = output.find("frames, ");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(HeadlessRunTest, ARunRecordedInTheWindowReplaysHeadlessOnTheSameClock) {
    TempDirectory data;
    const std::string recording = (data / "drive.json").string();
    // Runs without --headless because the command line refuses it together with --record.
    const GameRun played = RunGame({"--scene", "3", "--frames", "30", "--record", recording,
                                    "--data-dir", data.Path().string()});
    ASSERT_EQ(played.status, 0) << played.output;
    // No --frames or --seconds is given, so the length of the replay has to come from the
    // recording.
    const GameRun replayed = RunGame(
        {"--headless", "--scene", "3", "--input", recording, "--data-dir", data.Path().string()});
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_THAT(played.output, HasSubstr("30 frames"));
    EXPECT_EQ(Clock(replayed.output), Clock(played.output)) << "the recorded frame lengths";
}

// The input puts the first stage's lever in drive, holds the throttle through its mud pit and
// steers round its bend to the finish; the end-of-stage bar then opens the next stage, where
// the truck is still driving when the minute is up.
TEST(HeadlessRunTest, TwoRunsWithTheSameSeedAndInputPrintTheSameSummary) {
    const std::string input =
        (std::filesystem::path(__FILE__).parent_path() / "farm-track-drive.json").string();
    std::string outputs[2];
    for (std::string& output : outputs) {
        // A new folder for each run keeps anything saved by the first from changing the second.
        TempDirectory data;
        const GameRun run = RunGame({"--headless", "--scene", "3", "--seed", "1", "--seconds", "60",
                                     "--input", input, "--data-dir", data.Path().string()});
        ASSERT_EQ(run.status, 0) << run.output;
        const size_t summary = run.output.find("mudtruck: scene");
        ASSERT_NE(summary, std::string::npos) << run.output;
        // Drops the output before the summary, so only the final result is compared.
        output = run.output.substr(summary);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    const size_t at = outputs[0].find("truck at (");
    ASSERT_NE(at, std::string::npos) << outputs[0];
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // sscanf returns the number of values it read; fewer than three means the position was not
    // printed in this form.
    ASSERT_EQ(std::sscanf(outputs[0].c_str() + at, "truck at (%f, %f, %f)", &x, &y, &z), 3);
    EXPECT_GT(z, 5.0f) << "the truck was driven from where it starts";
}

}  // namespace
