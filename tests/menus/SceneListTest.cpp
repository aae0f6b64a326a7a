/*
 * Pins the order of the build list, on which the build indices used by the menu tests depend, and
 * the hand-over from the start scene to the menu.
 */
#include <gtest/gtest.h>

#include "MenuTestBase.h"

namespace {

using platform::SceneManager;

class SceneListTest : public MenuTestBase {};

TEST_F(SceneListTest, TheScenesSitAtTheirBuildIndices) {
    const char* names[] = {"start", "menu", "Loading", "pack2", "pack3"};
    ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(SceneManager::SceneNameAt(index), names[index]);
    }
    EXPECT_EQ(SceneManager::BuildIndexOf("Loading"), kLoading);
}

TEST_F(SceneListTest, TheStartScenePassesToTheMainMenuAtOnce) {
    Open(kStart);
    EXPECT_EQ(scene().buildIndex(), kMenu);
    // Gives the menu a frame of its own after the switch.
    engine.Frame(kFrame);
    EXPECT_TRUE(Shown("Canvas/Main Buttons/Play"));
}

}  // namespace
