/*
 * Checks how the data folder is chosen: an explicit override first, then an absolute
 * XDG_DATA_HOME, then .local/share under HOME. The environment belongs to the whole process, so
 * the tests change it through a scoped helper that puts the old values back. Resolving also
 * creates the folder, and a failure to do so is logged while the path is still returned.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/storage/DataDirectory.h"
#include "support/TempDirectory.h"

namespace platform {
namespace {

// Sets or unsets a variable for one scope, restoring what was there before.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable. If the variable was not set, old_ stays empty and the
        // destructor unsets it again.
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            // Unset and set to "" are kept apart, since the cases below test both.
            unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, ResolvesFromEnvironmentAndCreatesTheFolder) {
    struct Case {
        const char* label;
        std::optional<std::string> dataHome;  // "<tmp>" stands for an absolute folder.
        bool usesDataHome;
    };
    const std::vector<Case> cases = {
        {"absolute XDG_DATA_HOME", "<tmp>", true},
        {"unset XDG_DATA_HOME", std::nullopt, false},
        {"empty XDG_DATA_HOME", "", false},
        {"relative XDG_DATA_HOME", "relative/data", false},
    };
    for (const Case& c : cases) {
        TempDirectory home;
        TempDirectory dataHome;
        // The temporary folder's path is not known when the table is built, so the marker is
        // swapped for it here. The other values pass through unchanged.
        const std::optional<std::string> value =
            c.dataHome == "<tmp>" ? std::optional(dataHome.Path().string()) : c.dataHome;
        ScopedEnv homeEnv("HOME", home.Path().string());
        ScopedEnv dataHomeEnv("XDG_DATA_HOME", value);
        LogCapture capture(LogCapture::Echo::Silence);

        const auto resolved = DataDirectory::Resolve(std::nullopt);

        const auto expected =
            c.usesDataHome ? dataHome / "mudtruck" : home / ".local" / "share" / "mudtruck";
        EXPECT_EQ(resolved, expected) << c.label;
        EXPECT_TRUE(std::filesystem::is_directory(resolved)) << c.label;
        EXPECT_TRUE(capture.Lines().empty()) << c.label;
    }
}

TEST(DataDirectoryTest, OverrideWinsOverEnvironment) {
    TempDirectory dir;
    ScopedEnv dataHomeEnv("XDG_DATA_HOME", (dir / "xdg").string());
    const auto wanted = dir / "nested" / "saves";

    EXPECT_EQ(DataDirectory::Resolve(wanted), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_FALSE(std::filesystem::exists(dir / "xdg"));
}

TEST(DataDirectoryTest, CreationFailureIsLoggedWithThePath) {
    TempDirectory dir;
    // A regular file cannot have children, so creating "mudtruck" beneath it must fail.
    const auto blocker = dir.WriteFile("not-a-folder", "x");
    const auto wanted = blocker / "mudtruck";
    LogCapture capture(LogCapture::Echo::Silence);

    EXPECT_EQ(DataDirectory::Resolve(wanted), wanted);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(wanted.string()));
}

}  // namespace
}  // namespace platform
