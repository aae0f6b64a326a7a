/*
 * Exercises file replacement that goes through a temporary neighbour: the new contents are written
 * there in full and then renamed over the target. The tests stop that sequence at different points
 * and check which of the two files exists and what it holds. Log output is captured where a
 * failure is expected, so that the report can be checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "support/TempDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, WriteReplacesContentsAndLeavesNoTempFile) {
    TempDirectory dir;
    const auto file = dir / "save.json";
    // The length is given because construction from a plain C string would stop at the NUL after
    // "with"; the 9 bytes include that NUL and the final 0xff.
    const std::string binary("with\0nul\xff", 9);

    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    ASSERT_TRUE(AtomicFile::Write(file, binary));

    EXPECT_EQ(AtomicFile::Read(file), binary);
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(file)));
    EXPECT_EQ(AtomicFile::TempPathFor(file), dir / "save.json.tmp");
}

TEST(AtomicFileTest, CrashBeforeRenameLeavesOldContents) {
    TempDirectory dir;
    const auto file = dir / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old"));

    std::optional<std::string> tempSeenByHook;
    // The hook runs between writing the temp file and renaming it. Returning false ends the write
    // there as a crash would, so the temp file stays behind, unlike after an ordinary failure.
    const bool written = AtomicFile::Write(file, "new", [&] {
        tempSeenByHook = AtomicFile::Read(AtomicFile::TempPathFor(file));
        return false;
    });

    EXPECT_FALSE(written);
    EXPECT_EQ(tempSeenByHook, "new");  // Fully written before the rename is attempted.
    EXPECT_EQ(AtomicFile::Read(file), "old");
    EXPECT_EQ(AtomicFile::Read(AtomicFile::TempPathFor(file)), "new");
}

TEST(AtomicFileTest, FailureLogsOneLineNamingTheFileAndRemovesTheTemp) {
    struct Case {
        const char* label;
        fs::path relativeTarget;
        const char* prepareFolder;  // Created before the write, if set.
        const char* reason;
    };
    // The two cases fail at different steps. Without a parent folder the temp file cannot be
    // created; with a folder at the target path, "save.json.tmp" can be written beside it but the
    // rename fails.
    const std::vector<Case> cases = {
        {"missing folder", "absent/save.json", nullptr, "No such file or directory"},
        {"target is a folder", "save.json", "save.json", "rename"},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        if (c.prepareFolder != nullptr) {
            fs::create_directory(dir / c.prepareFolder);
        }
        const auto target = dir / c.relativeTarget;
        LogCapture capture(LogCapture::Echo::Silence);

        EXPECT_FALSE(AtomicFile::Write(target, "data")) << c.label;

        EXPECT_EQ(capture.Lines().size(), 1u) << c.label;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << c.label;
        EXPECT_TRUE(capture.Contains(target.string())) << c.label;
        EXPECT_TRUE(capture.Contains(c.reason)) << c.label;
        EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(target))) << c.label;
    }
}

TEST(AtomicFileTest, ReadIsSilentForMissingAndLogsUnreadable) {
    TempDirectory dir;
    LogCapture capture(LogCapture::Echo::Silence);

    EXPECT_EQ(AtomicFile::Read(dir / "missing"), std::nullopt);
    EXPECT_TRUE(capture.Lines().empty());

    // A folder exists but cannot be read as a file, so unlike the missing path it is worth an
    // error, though both return nullopt.
    EXPECT_EQ(AtomicFile::Read(dir.Path()), std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(dir.Path().string()));
}

}  // namespace
}  // namespace platform
