/*
 * Checks the command line in two stages. Parse turns arguments into options or returns nothing
 * with an error text, judging only the arguments themselves; CheckFiles then compares the parsed
 * options with what is on disk. The refusal tests are tables of cases, and each case starts with
 * an empty error string so that a message cannot carry over from the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "support/TempDirectory.h"

namespace {

using mudtruck::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options =
        CommandLine::Parse({"--headless", "--frames", "120", "--scene=3", "--input", "drive.json",
                            "--data-dir", "/tmp/x", "--seed", "7"},
                           error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120u);
    EXPECT_EQ(options->sceneIndex, 3);
    EXPECT_EQ(options->inputFile, "drive.json");
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_EQ(options->seed, 7u);

    const auto shot = CommandLine::Parse({"--screenshot", "a.png", "--size", "640x360"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 360);

    const auto played = CommandLine::Parse({"--dev", "--record", "drive.json"}, error);
    ASSERT_TRUE(played) << error;
    EXPECT_TRUE(played->developer);
    EXPECT_EQ(played->recordFile, "drive.json");
    // Looks at `shot`, which was parsed without --dev, and not at `played`.
    EXPECT_FALSE(shot->developer) << "developer keys are off unless asked for";
}

TEST(CommandLineTest, TheHelpListsEveryOption) {
    const std::string usage = CommandLine::kUsage;
    for (const std::string& name : CommandLine::OptionNames()) {
        // The space or comma around the name keeps a longer option from standing in for a shorter
        // one: "--scene-file" in the text does not count as "--scene".
        const bool listed = usage.find("  " + name + " ") != std::string::npos ||
                            usage.find("  " + name + ",") != std::string::npos ||
                            usage.find(", " + name + " ") != std::string::npos;
        EXPECT_TRUE(listed) << name;
    }
}

TEST(CommandLineTest, RefusesWhatMakesNoSense) {
    // Covers missing and malformed values, options that exclude each other, an unknown option, and
    // numbers out of range: "1e308" is a finite double but far too long a run, and 99999999999
    // does not fit in 32 bits.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},
        {"--frames", "ten"},
        {"--seconds", "-1"},
        {"--frames", "5", "--seconds", "1"},
        {"--scene", "1", "--scene-file", "a.json"},
        {"--size", "640by360"},
        {"--headless", "--screenshot", "a.png"},
        {"--record", "a.json", "--headless"},
        {"--record", "a.json", "--input", "b.json"},
        {"--fly"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "1e308"},
        {"--size", "100000x100"},
        {"--scene", "-1"},
        {"--scene", "99999999999"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// What the options name must be there before the game starts.
TEST(CommandLineTest, RefusesWhatIsNotThere) {
    TempDirectory dir;
    const auto file = dir.WriteFile("plain", "x");
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--scene", "5"}, "--scene 5"},
        {{"--scene-file", (dir / "missing.json").string()}, "missing.json"},
        {{"--scene-file", (dir / "folder").string()}, "folder"},
        {{"--input", (dir / "folder").string()}, "--input"},
        {{"--input", (dir / std::string(5000, 'a')).string()}, "--input"},
        {{"--data-dir", file.string()}, "--data-dir"},
        {{"--data-dir", (dir / "plain" / "below").string()}, "--data-dir"},
        {{"--screenshot", (dir / "missing" / "a.png").string()}, "--screenshot"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = CommandLine::Parse(c.args, error);
        // Parsing has to succeed here, which shows that the refusal comes from CheckFiles.
        ASSERT_TRUE(options) << error;
        EXPECT_FALSE(CommandLine::CheckFiles(*options, MUDTRUCK_DATA_DIR, error)) << c.says;
        EXPECT_THAT(error, ::testing::HasSubstr(c.says));
    }
    std::string error;
    // The data folder "new" does not exist yet, and that alone is no reason to refuse it.
    const auto fine =
        CommandLine::Parse({"--scene", "4", "--data-dir", (dir / "new").string()}, error);
    ASSERT_TRUE(fine);
    EXPECT_TRUE(CommandLine::CheckFiles(*fine, MUDTRUCK_DATA_DIR, error)) << error;
}

}  // namespace
