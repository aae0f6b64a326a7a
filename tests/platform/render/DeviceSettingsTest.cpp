/*
 * Checks four small pieces that depend on the device or its settings: the quality level, the
 * machine's figures, key names and the smoothing of a key axis. The tests are independent of one
 * another, but the quality level is global and is reset at the end of its test.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/KeyAxis.h"
#include "platform/render/KeyNames.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SystemInfo.h"

namespace platform {
namespace {

TEST(QualitySettingsTest, LevelsAreClampedAndShadowsStartAtTwo) {
    struct Case {
        int asked, level;
        bool shadows;
    };
    // Levels run from 0 to 3; -1 and 7 lie outside and end up at the nearest one.
    for (const Case& c : {Case{-1, 0, false}, Case{0, 0, false}, Case{1, 1, false},
                          Case{2, 2, true}, Case{3, 3, true}, Case{7, 3, true}}) {
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << "asked " << c.asked;
        EXPECT_EQ(QualitySettings::shadows(), c.shadows) << "asked " << c.asked;
    }
    // Read at level 3, where the last case of the loop left the setting.
    EXPECT_GT(QualitySettings::shadowResolution(), 1024);
    QualitySettings::Reset();
}

// The first-run quality choice is made from these figures, so they must be this machine's, read
// here from the system directly.
TEST(SystemInfoTest, ReportsTheMachine) {
    const double megabytes =
        double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    EXPECT_NEAR(SystemInfo::systemMemorySize(), megabytes, megabytes * 0.01);
    EXPECT_EQ(SystemInfo::processorCount(), sysconf(_SC_NPROCESSORS_ONLN));
    // A negative size is stored as zero, not passed on.
    SystemInfo::SetGraphicsMemorySize(-5);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
}

TEST(KeyNamesTest, NamesAreLowerCaseAndBackIsEscape) {
    EXPECT_EQ(KeyName(SDLK_a), "a");
    EXPECT_EQ(KeyName(SDLK_ESCAPE), "escape");
    // The back button of Android shares its name with escape, so one binding serves both.
    EXPECT_EQ(KeyName(SDLK_AC_BACK), "escape");
    EXPECT_EQ(KeyName(SDLK_F11), "f11");
    EXPECT_EQ(KeyName(SDLK_LEFT), "left");
    EXPECT_EQ(KeyName(SDLK_SPACE), "space");
    EXPECT_EQ(KeyName(SDLK_LSHIFT), "left shift");
    EXPECT_EQ(KeyName(SDLK_PAGEUP), "pageup");  // the winch power keys
    EXPECT_EQ(KeyName(SDLK_PAGEDOWN), "pagedown");
}

TEST(KeyAxisTest, EasesInAndOutAndSnapsOnReverse) {
    // The steps build on one another. The axis moves 3 units a second, so 0.1 s gives 0.3, and a
    // full second stops at 1 instead of overshooting.
    KeyAxis axis;
    EXPECT_FLOAT_EQ(axis.Update(1.0f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(axis.Update(1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(axis.Update(0.0f, 0.1f), 0.7f);
    // Reversing drops the remaining 0.7 to zero before moving on by 0.3. Without that snap the
    // result would be 0.4.
    EXPECT_FLOAT_EQ(axis.Update(-1.0f, 0.1f), -0.3f);
    EXPECT_FLOAT_EQ(axis.Update(0.0f, 1.0f), 0.0f);
}

}  // namespace
}  // namespace platform
