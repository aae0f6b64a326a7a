/*
 * Checks switching between scenes: requests by name or index, background loads with progress, and
 * failed loads. The fixture writes a build list and its files to a temporary folder and loads the
 * first scene at once. After that LoadScene and LoadSceneAsync merely place requests, and the
 * tests drive Engine::Frame to carry them out. The counter raised by Counted::OnDestroy shows
 * whether the old scene was taken down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

using platform::SceneManager;

// Shared by all tests in the process, so SetUp sets it back to zero before loading the scene whose
// two objects count here.
int destroyed = 0;

class Counted : public platform::Component {
    MUD_COMPONENT(Counted)
public:
    void OnDestroy() override { ++destroyed; }
};

// A build list of three scenes in a temporary folder: a small start scene, a pack of many
// objects and a broken file.
class SceneManagerTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        destroyed = 0;
        // Has to come before LoadNow, because start.json uses this type.
        platform::ComponentRegistry::Register<Counted>();
        dir.WriteFile("start.json",
                      R"({"objects": [{"name": "A", "components": [{"type": "Counted"}]},
                                      {"name": "B", "components": [{"type": "Counted"}]}]})");
        std::string pack = R"({"objects": [)";
        for (int i = 0; i < 200; ++i) {
            // A comma goes before every entry but the first, as JSON allows none at the end.
            pack += (i ? "," : "") + std::string(R"({"name": "Rock)") + std::to_string(i) + "\"}";
        }
        dir.WriteFile("Pack2.json", pack + "]}");
        // A number is not a valid object name, so the file parses as JSON but fails to build.
        dir.WriteFile("Broken.json", R"({"objects": [{"name": 3}]})");
        dir.WriteFile("build.json", R"({"scenes": ["start.json", "Pack2.json", "Broken.json"]})");
        ASSERT_TRUE(SceneManager::LoadBuildList(dir / "build.json"));
        ASSERT_TRUE(SceneManager::LoadNow(SceneManager::ScenePathAt(0), 0));
    }
    void TearDown() override {
        // Closed while the temporary folder still exists, since a test may have opened a store
        // inside it. Tests that opened none come through here too.
        platform::PreferenceStore::Close();
        EngineTestBase::TearDown();
    }

    TempDirectory dir;
    platform::Engine engine;
};

TEST_F(SceneManagerTest, NamesAndIndicesComeFromTheBuildList) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::BuildIndexOf("Pack2"), 1);
    EXPECT_EQ(SceneManager::SceneNameAt(2), "Broken");
    EXPECT_EQ(SceneManager::BuildIndexOf("Loading"), -1);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "start");
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 0);
}

TEST_F(SceneManagerTest, ALoadHappensAtTheEndOfTheFrameAndDestroysTheOldScene) {
    platform::PreferenceStore::Open(dir / "preferences.json");
    platform::PreferenceStore::SetInt("LoadLevel", 3);
    SceneManager::LoadScene("Pack2");
    // The request alone changes nothing: code running later in the same frame still finds the old
    // scene.
    EXPECT_EQ(SceneManager::ActiveScene().name(), "start");
    engine.Frame(0.016);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Pack2");
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
    // The two Counted components of the start scene, on A and B.
    EXPECT_EQ(destroyed, 2);
    // The switch stored the preferences.
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json"));
}

TEST_F(SceneManagerTest, ABackgroundLoadReportsRealProgress) {
    auto operation = SceneManager::LoadSceneAsync(1);
    std::vector<float> progress;
    // The limit of ten frames keeps a load that never finishes from hanging the test. The old
    // scene must stay active up to the frame that completes the load.
    for (int frame = 0; frame < 10 && !operation->isDone; ++frame) {
        EXPECT_EQ(SceneManager::ActiveScene().name(), "start");
        engine.Frame(0.016);
        progress.push_back(operation->progress);
    }
    ASSERT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->failed);
    // Three frames of 64 make 192 objects, so the last 8 need a fourth. The first frame covers
    // about 64 / 200 = 0.32, which fits the limits on progress.front() below.
    EXPECT_GE(progress.size(), 4u);  // 200 objects, 64 per frame
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.5f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Pack2");
    EXPECT_EQ(SceneManager::ActiveScene().objectCount(), 200u);
}

TEST_F(SceneManagerTest, AFailedLoadIsLoggedAndKeepsTheCurrentScene) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    auto operation = SceneManager::LoadSceneAsync("Broken");
    engine.Frame(0.016);
    // A failed load counts as done too, so code waiting on isDone does not wait forever and has to
    // look at failed as well.
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->failed);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "start");
    EXPECT_EQ(destroyed, 0);
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("Broken.json"));

    // Index 7 is past the three scenes and "Nowhere" is not in the list. Each adds one line to the
    // log, which brings it from 1 to 3.
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    engine.Frame(0.016);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "start");
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
