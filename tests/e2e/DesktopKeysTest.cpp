// Keys of a desktop keyboard: the developer shortcuts act only when asked for (--dev), and
// Escape, the phone's back key, works the pause menu.
#include <gtest/gtest.h>

#include "GameRig.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace {

using platform::PreferenceStore;

class DesktopKeysTest : public GameRig {
protected:
    // Called on each pass of the loop, so both start from the same stored progress.
    void StoreProgress() {
        PreferenceStore::SetInt("Level1", 0);
        PreferenceStore::SetInt("Level2", 3);
        PreferenceStore::SetInt("Money", 1200);
    }
};

TEST_F(DesktopKeysTest, TheDeveloperKeysActOnlyWithTheDeveloperFlag) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "with --dev" : "without --dev");
        platform::Application::SetDeveloperKeys(developer);
        StoreProgress();
        Boot(kMenu);
        Frames(1);
        Tap("x");
        EXPECT_EQ(PreferenceStore::HasKey("Level2"), !developer) << "x erases the store";
        EXPECT_EQ(PreferenceStore::HasKey("Money"), !developer);

        // Stored after the x check, because an erased store would lose it.
        PreferenceStore::SetInt("Stage", 0);
        Boot(kPack2);
        Frames(1);
        Tap("n");
        Frames(1);
        // The stage is passed exactly when the flag is set, so the first pass also proves that n
        // alone does nothing.
        EXPECT_EQ(Shown("Canvas/Passed"), developer) << "n passes the stage";
    }
}

TEST_F(DesktopKeysTest, EscapePausesAndResumesAStage) {
    Boot(kPack2);
    Frames(2);
    // The same key opens and closes the menu. Frames go on running at time scale 0, so the second
    // tap is still read while the game is paused.
    Tap("escape");
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Tap("escape");
    EXPECT_FALSE(Shown("Canvas/Menu"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
