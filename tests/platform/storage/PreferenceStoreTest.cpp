/*
 * Drives the static preference store through its life: opening a file, reading and changing typed
 * values, saving on request, by Tick or on closing, and opening the file again. The fixture opens
 * the store before a test and closes it afterwards, so tests that need another file, or the log of
 * an opening, close it first. Damaged files are written directly and opened under a LogCapture to
 * check what was reported. What was saved is checked by reopening or by reading the file itself.
 * The last test takes PreferenceData to JSON and back without the store.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceData.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// NaN is unequal even to itself, so any NaN is accepted for any other. Other values are compared
// by bits, because == would treat -0.0 and 0.0 as the same and hide a lost sign.
bool SameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b)
                         : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Appends to the file name itself: += adds no separator, whereas / would name a child of the file.
// The path is taken by value, so the caller's copy is untouched.
fs::path WithSuffix(fs::path file, const std::string& suffix) {
    file += suffix;
    return file;
}

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override { PreferenceStore::Open(file_); }
    void TearDown() override { PreferenceStore::Close(); }

    // Forces later reads to come from the file, since closing empties the store. Closing also
    // saves pending changes, so a test of Save itself has to check its result or the file before
    // calling this.
    void Reopen() {
        PreferenceStore::Close();
        PreferenceStore::Open(file_);
    }
    std::optional<std::string> OnDisk() const { return AtomicFile::Read(file_); }

    TempDirectory dir_;
    // Must stay declared after dir_, because members are initialised in declaration order and this
    // path is built from the folder.
    fs::path file_ = dir_ / PreferenceStore::kFileName;
};

TEST_F(PreferenceStoreTest, ReadsOfAbsentKeysOrOtherTypesGiveTheDefault) {
    PreferenceStore::SetInt("int", 5);
    PreferenceStore::SetFloat("float", 1.5f);
    PreferenceStore::SetString("string", "5");
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Values are not converted between types: the string "5" read as an int gives the default -1,
    // and so does the float 1.5. "Int" differs from "int" only in case and counts as absent.
    const std::vector<Case> cases = {
        {"int", 5, -1.0f, "none"},     {"float", -1, 1.5f, "none"}, {"string", -1, -1.0f, "5"},
        {"absent", -1, -1.0f, "none"}, {"Int", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(PreferenceStore::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(PreferenceStore::GetString(c.key, "none"), c.asString) << c.key;
    }
    EXPECT_EQ(PreferenceStore::GetInt("absent"), 0);
    EXPECT_EQ(PreferenceStore::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PreferenceStore::GetString("absent"), "");
}

TEST_F(PreferenceStoreTest, SettingAKeyReplacesItsType) {
    PreferenceStore::SetInt("key", 1);
    PreferenceStore::SetString("key", "text");
    EXPECT_EQ(PreferenceStore::GetInt("key", 7), 7);
    EXPECT_EQ(PreferenceStore::GetString("key"), "text");

    // In the file each type has its own section, and a key found in two sections is reported as
    // damage. Changing a type must therefore remove the key from its old section, which the reload
    // confirms.
    PreferenceStore::SetFloat("key", 2.0f);
    PreferenceStore::Save();
    Reopen();
    EXPECT_EQ(PreferenceStore::GetString("key", "none"), "none");
    EXPECT_EQ(PreferenceStore::GetFloat("key"), 2.0f);
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedToo) {
    PreferenceStore::SetInt("keep", 1);
    PreferenceStore::SetInt("drop", 2);
    PreferenceStore::DeleteKey("drop");
    // Deleting a key that was never set is allowed and leaves the others alone.
    PreferenceStore::DeleteKey("never there");
    EXPECT_TRUE(PreferenceStore::HasKey("keep"));
    EXPECT_FALSE(PreferenceStore::HasKey("drop"));
    PreferenceStore::Save();
    Reopen();
    EXPECT_TRUE(PreferenceStore::HasKey("keep"));
    EXPECT_FALSE(PreferenceStore::HasKey("drop"));

    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("keep"));
    PreferenceStore::Save();
    Reopen();
    EXPECT_FALSE(PreferenceStore::HasKey("keep"));
}

TEST_F(PreferenceStoreTest, SaveAndReopenKeepExactValuesUnderCaseSensitiveKeys) {
    constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> ints = {0, -1, kIntMin, kIntMax};
    // These are values that careless text conversion would change: the sign of -0.0, the smallest
    // denormal, the largest finite values, and infinities and NaN, for which JSON has no number
    // syntax.
    const std::vector<float> floats = {0.1f,
                                       0.8f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       16777215.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The fourth string needs its length of 10, or it would end at the embedded NUL. The others
    // cover empty text, quotes, control characters, a backslash and multi-byte UTF-8.
    const std::vector<std::string> strings = {"", "Ann \"the Mud\" O'Hare", "line\nbreak\\tab\t",
                                              std::string("nul\0inside", 10), "Grüße 🚚"};
    for (std::size_t i = 0; i < ints.size(); ++i) {
        PreferenceStore::SetInt("int" + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        PreferenceStore::SetFloat("float" + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        PreferenceStore::SetString("string" + std::to_string(i), strings[i]);
    }
    PreferenceStore::SetInt("Speed", 1);
    PreferenceStore::SetInt("speed", 2);
    PreferenceStore::SetString("SPEED", "three");
    // The empty string is a valid key like any other.
    PreferenceStore::SetInt("", 4);

    ASSERT_TRUE(PreferenceStore::Save());
    Reopen();

    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(PreferenceStore::GetInt("int" + std::to_string(i)), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default of 42 is not among the saved values, so a key that went missing shows up as
        // a mismatch. With the usual default of 0, a lost entry would be harder to tell from a
        // value rounded to zero.
        const float read = PreferenceStore::GetFloat("float" + std::to_string(i), 42.0f);
        EXPECT_TRUE(SameFloat(read, floats[i])) << floats[i] << " read back as " << read;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(PreferenceStore::GetString("string" + std::to_string(i)), strings[i]);
    }
    EXPECT_EQ(PreferenceStore::GetInt("Speed"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("speed"), 2);
    EXPECT_EQ(PreferenceStore::GetString("SPEED"), "three");
    EXPECT_EQ(PreferenceStore::GetInt(""), 4);
}

TEST_F(PreferenceStoreTest, FileIsPlainJsonWithShortFloats) {
    PreferenceStore::SetInt("laps", 3);
    PreferenceStore::SetFloat("volume", 0.8f);
    PreferenceStore::SetString("name", "Ann");
    ASSERT_TRUE(PreferenceStore::Save());

    const auto json = nlohmann::json::parse(OnDisk().value());
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["ints"]["laps"], 3);
    // The float 0.8f widened to double would print as 0.800000011920929. Comparing the dumped text
    // proves that the shortest form that still identifies the float was written.
    EXPECT_EQ(json["floats"]["volume"].dump(), "0.8");
    EXPECT_EQ(json["strings"]["name"], "Ann");
}

// Bytes 0xff and 0xfe never occur in UTF-8, and 0xc3 starts a two-byte sequence that is not
// finished here. Since a file with invalid UTF-8 is refused as a whole on opening, writing such
// bytes unchanged would cost every other preference too.
TEST_F(PreferenceStoreTest, InvalidUtf8IsReplacedInsteadOfBreakingTheSave) {
    PreferenceStore::SetString("bad value", "\xff\xfe ok");
    PreferenceStore::SetInt("bad key \xc3", 1);
    PreferenceStore::SetInt("fine", 2);

    ASSERT_TRUE(PreferenceStore::Save());
    // Starts after the save, so only what the reopening logs is checked.
    LogCapture capture(LogCapture::Echo::Silence);
    Reopen();

    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(PreferenceStore::GetInt("fine"), 2);
    EXPECT_NE(PreferenceStore::GetString("bad value").find(" ok"), std::string::npos);
}

TEST_F(PreferenceStoreTest, MissingFileIsAQuietFirstRun) {
    // SetUp has already opened the store once, outside any capture. It is closed and opened again
    // so that the log of a first opening can be seen.
    PreferenceStore::Close();
    LogCapture capture(LogCapture::Echo::Silence);
    PreferenceStore::Open(file_);

    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(PreferenceStore::HasKey("anything"));
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_FALSE(fs::exists(file_));  // Nothing changed, so nothing written.
}

TEST_F(PreferenceStoreTest, CrashBetweenWriteAndRenameKeepsTheLastSave) {
    PreferenceStore::SetInt("laps", 3);
    ASSERT_TRUE(PreferenceStore::Save());
    // Builds the later save outside the store and stops it before the rename, leaving 3 laps in
    // the real file and 9 in the temp file. Opening must use the 3, clear the leftover away, and
    // still be able to save afterwards.
    PreferenceData newer;
    newer.SetInt("laps", 9);
    ASSERT_FALSE(AtomicFile::Write(file_, newer.ToJson(), [] { return false; }));
    ASSERT_TRUE(fs::exists(AtomicFile::TempPathFor(file_)));

    LogCapture capture(LogCapture::Echo::Silence);
    Reopen();

    EXPECT_EQ(PreferenceStore::GetInt("laps"), 3);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(file_)));
    PreferenceStore::SetInt("laps", 4);
    ASSERT_TRUE(PreferenceStore::Save());
    Reopen();
    EXPECT_EQ(PreferenceStore::GetInt("laps"), 4);
}

// Covers files that are rejected as a whole. One error names the file and the problem, the
// original bytes move to ".corrupt", and the store must then work normally on the same path.
TEST_F(PreferenceStoreTest, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* label;
        std::string contents;
        const char* problem;
    };
    // The first case is 5 << 20, or 5,242,880, spaces, and is refused for its size rather than as
    // bad JSON. 1e400 is beyond the largest double, about 1.8e308, so parsing itself fails. The
    // 5000 open brackets are never closed, yet the depth is what gets reported.
    const std::vector<Case> cases = {
        {"over the size limit", std::string(5 << 20, ' '), "larger than the limit"},
        {"truncated", R"({"version":1,"ints":{"a":1)", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"not JSON", "volume=3", "not valid JSON"},
        {"invalid UTF-8", "{\"version\":1,\"strings\":{\"a\":\"\xff\"}}", "not valid JSON"},
        {"top level array", "[1,2]", "top level"},
        {"no version", R"({"ints":{"a":1}})", "version"},
        {"future version", R"({"version":2,"ints":{"a":1}})", "version"},
        {"number beyond a double", R"({"version":1,"floats":{"a":1e400}})", "not valid JSON"},
        {"nested too deep", "{\"version\":1,\"x\":" + std::string(5000, '[') + "}",
         "nested deeper"},
    };
    for (const Case& c : cases) {
        // Ends the store's hold on the previous file, which on the first pass is the one SetUp
        // opened.
        PreferenceStore::Close();
        TempDirectory dir;
        const auto file = dir.WriteFile("preferences.json", c.contents);
        LogCapture capture(LogCapture::Echo::Silence);

        PreferenceStore::Open(file);

        // An ASSERT is needed because the next lines index Lines()[0], which would be out of range
        // if nothing had been logged.
        ASSERT_EQ(capture.Lines().size(), 1u) << c.label;
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error) << c.label;
        EXPECT_TRUE(capture.Contains(file.string())) << c.label;
        EXPECT_TRUE(capture.Contains(c.problem)) << c.label << ": " << capture.Lines()[0].text;
        EXPECT_EQ(AtomicFile::Read(WithSuffix(file, ".corrupt")), c.contents) << c.label;
        EXPECT_FALSE(PreferenceStore::HasKey("a")) << c.label;

        PreferenceStore::SetInt("a", 1);
        EXPECT_TRUE(PreferenceStore::Save()) << c.label;
        PreferenceStore::Close();
        PreferenceStore::Open(file);
        EXPECT_EQ(PreferenceStore::GetInt("a"), 1) << c.label;
        PreferenceStore::Close();
    }
}

// Each file holds the good keys "Money" and "PPX" beside one bad entry: only that entry is
// lost, it is reported, and the file as read is kept aside.
TEST_F(PreferenceStoreTest, OneBadValueCostsOnlyThatValue) {
    struct Case {
        const char* label;
        const char* bad;  // JSON members, spliced into the sections below.
        const char* problem;
    };
    // 2147483648 and -2147483649 lie one step outside the 32-bit range. 1e39 is above the largest
    // float, about 3.4e38, but fits a double, so the file parses and just that entry is dropped;
    // 1e400 would cost the whole file. Where "Money" stands in both ints and strings, the int is
    // kept.
    const std::vector<Case> cases = {
        {"string in ints", R"("ints":{"a":"x","Money":900})", R"("ints"."a")"},
        {"fraction in ints", R"("ints":{"a":1.5,"Money":900})", "32-bit integer"},
        {"int above range", R"("ints":{"a":2147483648,"Money":900})", "32-bit integer"},
        {"int below range", R"("ints":{"a":-2147483649,"Money":900})", "32-bit integer"},
        {"huge unsigned", R"("ints":{"a":18446744073709551615,"Money":900})", "32-bit integer"},
        {"object in ints", R"("ints":{"a":{"b":1},"Money":900})", "32-bit integer"},
        {"float out of range", R"("ints":{"Money":900},"floats":{"a":1e39,"PPX":2.5})",
         R"("floats"."a")"},
        {"word in floats", R"("ints":{"Money":900},"floats":{"a":"fast","PPX":2.5})",
         R"("floats"."a")"},
        {"number in strings", R"("ints":{"Money":900},"strings":{"a":3})", R"("strings"."a")"},
        {"key in two sections", R"("ints":{"Money":900},"strings":{"Money":"x"})",
         "more than one section"},
        {"section not an object", R"("ints":{"Money":900},"strings":[1])",
         R"("strings" is not an object)"},
    };
    for (const Case& c : cases) {
        PreferenceStore::Close();
        TempDirectory dir;
        // Wraps the members into a whole file. The first case becomes
        // {"version":1,"ints":{"a":"x","Money":900}}.
        std::string contents = std::string(R"({"version":1,)") + c.bad + "}";
        if (contents.find("PPX") == std::string::npos) {
            // Inserts before the closing brace, at size() - 1. Cases that bring their own floats
            // section already contain "PPX" and are skipped, as a second "floats" member would
            // duplicate the key.
            contents.insert(contents.size() - 1, R"(,"floats":{"PPX":2.5})");
        }
        const auto file = dir.WriteFile("preferences.json", contents);
        LogCapture capture(LogCapture::Echo::Silence);

        PreferenceStore::Open(file);

        ASSERT_EQ(capture.Lines().size(), 1u) << c.label;
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error) << c.label;
        EXPECT_TRUE(capture.Contains(file.string())) << c.label;
        EXPECT_TRUE(capture.Contains(c.problem)) << c.label << ": " << capture.Lines()[0].text;
        EXPECT_EQ(PreferenceStore::GetInt("Money"), 900) << c.label;
        EXPECT_EQ(PreferenceStore::GetFloat("PPX"), 2.5f) << c.label;
        EXPECT_FALSE(PreferenceStore::HasKey("a")) << c.label;
        EXPECT_EQ(AtomicFile::Read(WithSuffix(file, ".corrupt")), contents) << c.label;

        // The next save writes the file again without the bad entry; the copy stays.
        PreferenceStore::Close();
        PreferenceStore::Open(file);
        // The count is still 1 because the second opening found nothing to report. No value was
        // set in between, so dropping an entry on load must itself count as a change for Close to
        // save.
        EXPECT_EQ(capture.Lines().size(), 1u) << c.label;
        EXPECT_EQ(PreferenceStore::GetInt("Money"), 900) << c.label;
        EXPECT_EQ(AtomicFile::Read(WithSuffix(file, ".corrupt")), contents) << c.label;
    }
}

TEST_F(PreferenceStoreTest, LaterBadFilesNeverReplaceAnEarlierCopy) {
    const std::vector<std::string> garbage = {"first {", "second {", "third {"};
    const std::vector<std::string> asideNames = {".corrupt", ".corrupt.1", ".corrupt.2"};
    for (const std::string& contents : garbage) {
        // Closing comes before the bad file is written, because Close saves pending changes and
        // could otherwise replace the garbage before it is opened.
        PreferenceStore::Close();
        dir_.WriteFile(PreferenceStore::kFileName, contents);
        LogCapture capture(LogCapture::Echo::Silence);
        PreferenceStore::Open(file_);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    // Checked after all three rounds, so an earlier copy overwritten by a later one would be
    // noticed. The first free name is used: ".corrupt", then ".corrupt.1", then ".corrupt.2".
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        EXPECT_EQ(AtomicFile::Read(WithSuffix(file_, asideNames[i])), garbage[i]);
    }
}

// A folder, a pipe with no writer (which must not block the start) or a file without read
// permission: reported, then defaults, and the thing itself is left as it was.
TEST_F(PreferenceStoreTest, FileThatCannotBeReadIsNeverOverwritten) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const fs::path&);
        const char* problem;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "pipe"},
        {"no permission",
         [](const fs::path& p) {
             std::ofstream(p) << R"({"version":1,"ints":{"a":5}})";
             fs::permissions(p, fs::perms::none);
         },
         "cannot be opened"},
    };
    for (const Case& c : cases) {
        PreferenceStore::Close();
        TempDirectory dir;
        const fs::path file = dir / PreferenceStore::kFileName;
        c.make(file);
        if (std::string(c.label) == "no permission" && ::access(file.c_str(), R_OK) == 0) {
            continue;  // Running as root: permissions do not stop reading.
        }
        // Reads the type without opening the file, which matters for the pipe: an ordinary open
        // for reading would wait for a writer.
        const fs::file_status before = fs::symlink_status(file);
        LogCapture capture(LogCapture::Echo::Silence);
        PreferenceStore::Open(file);

        ASSERT_EQ(capture.Lines().size(), 1u) << c.label;
        EXPECT_TRUE(capture.Contains(file.string())) << c.label;
        EXPECT_TRUE(capture.Contains(c.problem)) << c.label << ": " << capture.Lines()[0].text;
        PreferenceStore::SetInt("a", 1);
        // Save must fail even though there is a change to write. Replacing something that could
        // not be read might destroy good data, such as the "a" of 5 in the file without
        // permissions.
        EXPECT_FALSE(PreferenceStore::Save()) << c.label;
        EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << c.label;
        PreferenceStore::Close();
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(PreferenceStoreTest, TickSavesChangesEveryTwoRealSecondsAndNoMoreOften) {
    // Eight frames of 0.25 make exactly 2.0, with no rounding since 0.25 is exact in binary.
    // Counting from frame 0, the eighth tick is frame 7, and later saves follow every 8 frames.
    // Setting a new value on each frame ensures there is always something to save.
    constexpr double kFrame = 0.25;
    std::vector<int> savedOnFrame;
    std::optional<std::string> last;
    for (int frame = 0; frame < 40; ++frame) {
        PreferenceStore::SetInt("frame", frame);
        PreferenceStore::Tick(kFrame);
        if (OnDisk() != last) {
            last = OnDisk();
            savedOnFrame.push_back(frame);
        }
    }
    EXPECT_EQ(savedOnFrame, (std::vector<int>{7, 15, 23, 31, 39}));
}

TEST_F(PreferenceStoreTest, TickTimesFromTheLastSave) {
    // Time counts even when there is nothing to save. These 5 seconds are why the next change goes
    // out on a tick of 0.0.
    PreferenceStore::Tick(5.0);
    EXPECT_FALSE(fs::exists(file_));  // Nothing changed.

    PreferenceStore::SetInt("a", 1);
    PreferenceStore::Tick(0.0);  // Long since the last save: goes out now.
    ASSERT_TRUE(fs::exists(file_));
    Reopen();
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);

    PreferenceStore::SetInt("a", 2);
    ASSERT_TRUE(PreferenceStore::Save());
    const auto saved = OnDisk();
    PreferenceStore::SetInt("a", 3);
    // The explicit save restarted the count, so 1.5 seconds is too early. If the -10.0 were added,
    // the total would fall to -8.5 and the last 0.5 would not reach 2.0; ignored, it gives 1.5 +
    // 0.5 = 2.0 and a save.
    PreferenceStore::Tick(1.5);
    PreferenceStore::Tick(-10.0);  // A clock hiccup never counts as time passing.
    EXPECT_EQ(OnDisk(), saved);
    PreferenceStore::Tick(0.5);
    EXPECT_NE(OnDisk(), saved);
}

TEST_F(PreferenceStoreTest, CloseSavesChangesAndEmptiesTheStore) {
    PreferenceStore::SetInt("a", 1);
    // No Save call comes before this, so the value read after opening again can only have been
    // written by Close.
    PreferenceStore::Close();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    PreferenceStore::Open(file_);
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
}

TEST(PreferenceDataTest, SampledFloatBitPatternsReadBackExactly) {
    PreferenceData data;
    std::vector<float> values;
    // The counter has 64 bits because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The step is odd, so the low bits vary too; it gives 16385 samples across both
    // signs, including NaN patterns.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 262139) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        // The key is the value's index, which is size() - 1 once it has been pushed.
        data.SetFloat(std::to_string(values.size() - 1), values.back());
    }

    std::vector<std::string> dropped;
    // FromJson returns either the data or a text saying why the whole input was refused. Single
    // entries that were lost are added to dropped instead, so both have to be checked.
    auto parsed = PreferenceData::FromJson(data.ToJson(), dropped);
    EXPECT_TRUE(dropped.empty());
    // The text is fetched only when the assertion fails. On success the variant holds data, and
    // std::get for the string would throw.
    ASSERT_TRUE(std::holds_alternative<PreferenceData>(parsed)) << std::get<std::string>(parsed);
    const auto& read = std::get<PreferenceData>(parsed);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float back = read.GetFloat(std::to_string(i), 42.0f);
        ASSERT_TRUE(SameFloat(back, values[i]))
            << std::bit_cast<std::uint32_t>(values[i]) << " read back as " << back;
    }
}

}  // namespace
}  // namespace platform
