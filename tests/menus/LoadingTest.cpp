#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuTestBase.h"
#include "menus/Loading.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace {

using platform::PreferenceStore;
using platform::SceneManager;

// The game's loading scene in a scene list of its own: an empty start scene, a one-object
// menu and, at build index 3, a stage scene big enough to take several frames to build.
class LoadingTest : public MenuTestBase {
protected:
    static constexpr int kObjects = 400;

    void SetUp() override {
        MenuTestBase::SetUp();
        std::filesystem::copy_file(platform::Resources::DataRoot() / "scenes" / "Loading.json",
                                   dir / "Loading.json");
        dir.WriteFile("start.json", R"({"objects": [{"name": "Start"}]})");
        dir.WriteFile("menu.json", R"({"objects": [{"name": "Menu"}]})");
        std::string objects;
        for (int i = 0; i < kObjects; ++i) {
            objects +=
                std::string(i > 0 ? ", " : "") + R"({"name": "Rock)" + std::to_string(i) + R"("})";
        }
        dir.WriteFile("pack2.json", R"({"objects": [)" + objects + "]}");
        dir.WriteFile("build.json", R"({"scenes": ["start.json", "menu.json", "Loading.json",
                                                   "pack2.json"]})");
        ASSERT_TRUE(SceneManager::LoadBuildList(dir / "build.json"));
    }
    float Bar() {
        return Object("Canvas").GetComponent<mudtruck::Loading>()->LoadBar->fillAmount();
    }
    // Runs frames until the loading scene is gone; at most `limit` of them.
    void RunUntilLoaded(int limit = 60) {
        for (int i = 0; i < limit && scene().name() == "Loading"; ++i) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(LoadingTest, TheBarFillsWithTheRealProgressOfTheStoredScene) {
    PreferenceStore::SetInt("LoadLevel", 3);
    ASSERT_TRUE(SceneManager::LoadNow(dir / "Loading.json", kLoading));
    std::vector<float> fills;
    while (scene().name() == "Loading" && fills.size() < 60) {
        engine.Frame(kFrame);
        if (scene().name() == "Loading") {
            fills.push_back(Bar());
        }
    }
    ASSERT_GE(fills.size(), 3u) << "a big scene takes several frames";
    EXPECT_EQ(fills.front(), 0.0f);
    for (size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GT(fills[i], fills[i - 1]) << "frame " << i;
    }
    EXPECT_LE(fills.back(), 1.0f);
    EXPECT_EQ(scene().buildIndex(), 3);
    EXPECT_EQ(scene().objectCount(), size_t(kObjects));
}

TEST_F(LoadingTest, TheStoredBuildIndexDecidesWhereTheLoadingSceneLeads) {
    struct Case {
        int loadLevel;  // -1: absent
        std::string scene;
    };
    for (const Case& c : {Case{-1, "start"}, Case{0, "start"}, Case{1, "menu"}}) {
        PreferenceStore::DeleteAll();
        if (c.loadLevel >= 0) {
            PreferenceStore::SetInt("LoadLevel", c.loadLevel);
        }
        ASSERT_TRUE(SceneManager::LoadNow(dir / "Loading.json", kLoading));
        RunUntilLoaded();
        EXPECT_EQ(scene().name(), c.scene) << "LoadLevel " << c.loadLevel;
    }
}

// Stored targets no game road writes: a pack that is not there, or the loading scene itself
// (which would load itself for ever). Either is reported and leads back to the menu.
TEST_F(LoadingTest, AStoredIndexThatCannotBeLoadedLeadsBackToTheMenu) {
    for (const int stored : {4, kLoading}) {
        PreferenceStore::SetInt("LoadLevel", stored);
        platform::LogCapture log(platform::LogCapture::Echo::Silence);
        ASSERT_TRUE(SceneManager::LoadNow(dir / "Loading.json", kLoading));
        RunUntilLoaded();
        EXPECT_EQ(scene().name(), "menu") << stored;
        EXPECT_TRUE(log.Contains(std::to_string(stored))) << stored;
        EXPECT_GE(log.Count(platform::LogLevel::Error), 1u) << stored;
    }
}

}  // namespace
