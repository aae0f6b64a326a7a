#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDirectory.h"

namespace {

using ::testing::HasSubstr;

struct Result {
    int status = -1;
    std::string output;
};

// Runs the real game binary; stderr joins stdout.
Result RunGame(const std::string& arguments) {
    const std::string command = std::string(MUDTRUCK_BINARY) + " " + arguments + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(HeadlessRunTest, StartsAtTheStartSceneEndsInTheMenuAndSaysWhatHappened) {
    TempDirectory data;
    const Result run = RunGame("--headless --seconds 1 --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("scene 'menu' (build index 1), 60 frames, 1.00 s"));
    EXPECT_TRUE(std::filesystem::exists(data / "mudtruck.log"));
}

TEST(HeadlessRunTest, ABrokenSceneFileIsOneErrorAndAFailingStatus) {
    TempDirectory data;
    const auto scene = data.WriteFile("bad.json", R"({"objects": [{"name": "A", "layer": "x"}]})");
    const Result run = RunGame("--headless --frames 3 --data-dir " + data.Path().string() +
                               " --scene-file " + scene.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("bad.json: object 'A', key 'layer'"));
    EXPECT_THAT(run.output, HasSubstr("3 frames"));
}

TEST(HeadlessRunTest, BadArgumentsPrintTheUsage) {
    const Result run = RunGame("--frames");
    EXPECT_EQ(run.status, 64);
    EXPECT_THAT(run.output, HasSubstr("usage: mudtruck"));
}

}  // namespace
