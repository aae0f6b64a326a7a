/*
 * Checks what the logger hands to its three outputs: live LogCapture objects, standard error and
 * an optional file. Each test opens a capture, writes through the static Log calls and then
 * compares what arrived. Quiet mode and the chosen file are set on Log itself rather than on a
 * capture, so a test that changes them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "support/TempDirectory.h"

namespace platform {
namespace {

TEST(LogTest, CaptureRecordsLevelAndTextWhileAlive) {
    // Logged before the capture exists, so it must be missing from both the line count and
    // Contains below.
    Log::Info("before");
    LogCapture capture(LogCapture::Echo::Silence);
    Log::Info("engine started");
    Log::Error("disk full");

    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "engine started");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[1].text, "disk full");
    EXPECT_TRUE(capture.Contains("full"));
    EXPECT_FALSE(capture.Contains("before"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(LogTest, NestedCapturesBothRecordAndDetachCleanly) {
    LogCapture outer(LogCapture::Echo::Silence);
    {
        LogCapture inner(LogCapture::Echo::Silence);
        Log::Info("both");
        EXPECT_TRUE(inner.Contains("both"));
    }
    Log::Info("outer only");
    // The outer capture holds "both" and "outer only": an inner capture neither takes lines away
    // from it nor stops it when it goes out of scope.
    EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST(LogTest, StderrGetsPrefixedLinesUnlessSilencedOrQuiet) {
    struct Case {
        LogCapture::Echo echo;
        bool quiet;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {LogCapture::Echo::Keep, false, "[info] hello\n[error] oops\n"},
        {LogCapture::Echo::Silence, false, ""},
        {LogCapture::Echo::Keep, true, ""},
    };
    // Stderr receives text in the one case that echoes and is not quiet, but the capture must hold
    // two lines in every case, so muting never costs a record.
    for (const Case& c : cases) {
        Log::SetQuiet(c.quiet);
        LogCapture capture(c.echo);
        testing::internal::CaptureStderr();
        Log::Info("hello");
        Log::Error("oops");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << "quiet " << c.quiet;
        EXPECT_EQ(capture.Lines().size(), 2u);
        // Quiet mode outlives the loop body, so leaving it on would mute the next case and later
        // tests.
        Log::SetQuiet(false);
    }
}

TEST(LogTest, MultiLineMessageStaysOneLine) {
    LogCapture capture(LogCapture::Echo::Silence);
    Log::Error("first\nsecond\r\nthird");
    ASSERT_EQ(capture.Lines().size(), 1u);
    // Each line-break character becomes one space, so "\r\n" leaves two spaces before "third".
    EXPECT_EQ(capture.Lines()[0].text, "first second  third");
}

TEST(LogTest, FileGetsEveryLineFlushedAndKeepsEarlierRuns) {
    TempDirectory dir;
    // A line from a supposed earlier run is put in first, so opening the file with truncation
    // would fail the comparisons below.
    const auto file = dir.WriteFile(Log::kFileName, "[info] last run\n");
    LogCapture capture(LogCapture::Echo::Silence);

    Log::SetFile(file);
    Log::Info("this run");
    // Still open: the line must already be on disk.
    EXPECT_EQ(AtomicFile::Read(file), "[info] last run\n[info] this run\n");
    Log::Error("bad");
    // An empty path detaches the file, which is why the next message must not reach it.
    Log::SetFile({});
    Log::Info("not in the file");

    EXPECT_EQ(AtomicFile::Read(file), "[info] last run\n[info] this run\n[error] bad\n");
}

TEST(LogTest, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
    TempDirectory dir;
    const auto file = dir / "missing-folder" / Log::kFileName;
    LogCapture capture(LogCapture::Echo::Silence);

    Log::SetFile(file);
    Log::Info("still logging");
    Log::Info("and again");
    Log::SetFile({});

    // Two messages are logged while the path cannot be opened, yet one error is expected, so the
    // failure must not be repeated for each line.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(file.string()));
    EXPECT_TRUE(capture.Contains("still logging"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(LogTest, ConcurrentWritersLoseNoLines) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 250;
    LogCapture capture(LogCapture::Echo::Silence);
    {
        // The jthreads join when this vector leaves its block, so all 4 * 250 = 1000 lines are
        // written before the capture is read.
        std::vector<std::jthread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([t] {
                for (int i = 0; i < kLinesEach; ++i) {
                    Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
                }
            });
        }
    }
    ASSERT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_TRUE(capture.Contains("worker 3 line 249"));
}

}  // namespace
}  // namespace platform
