/*
 * Steps a GameSaver through engine frames and judges it by the preference store and the truck's
 * transform. The fixture opens a store in a temporary directory and creates a truck tagged Player;
 * a test then adds a saver, and Drive moves the truck a little before each frame. Saving shows as
 * position keys that appear once a nearly level, moving truck has driven long enough. Restoring
 * needs the keys and the CheckPoint flag in the store first, because a new saver acts on them in
 * its first frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/MathUtil.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/GameSaver.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

using mudtruck::GameSaver;
using platform::PreferenceStore;

class GameSaverTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        PreferenceStore::Open(dir / "preferences.json");
        truck = &scene().CreateObject("Truck");
        truck->SetTag("Player");
    }
    void TearDown() override {
        PreferenceStore::DeleteAll();
        PreferenceStore::Close();
        EngineTestBase::TearDown();
    }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    GameSaver& AddSaver() { return scene().CreateObject("Saver").AddComponent<GameSaver>(); }
    // The trailer is a child of the truck, so `local` is an offset that stays the same while Drive
    // moves the truck.
    platform::GameObject& AddTrailer(const std::string& name, glm::vec3 local) {
        platform::GameObject& trailer = scene().CreateObject(name, &truck->transform());
        trailer.AddComponent<mudtruck::VDX_TruckTrailer>();
        trailer.transform().SetLocalPosition(local);
        return trailer;
    }
    // Runs frames of 1/60 s, moving the truck `speed` m/s along z.
    void Drive(double seconds, float speed) {
        // Adding 0.5 rounds to the nearest frame, since a product just under a whole number would
        // otherwise lose one: 44.9 s gives 2694 frames and 0.2 s gives 12.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
            truck->transform().Translate({0.0f, 0.0f, speed / 60.0f});
            engine.Frame(1.0 / 60.0);
        }
    }

    // Declared before the engine, so it is destroyed after it; TearDown has closed the store by
    // then.
    TempDirectory dir;
    platform::GameObject* truck = nullptr;
    platform::Engine engine;
};

TEST_F(GameSaverTest, OnlyANearlyLevelTruckIsNoted) {
    // A pitch of 355 is 5 degrees the other way, so both directions are tried. Exactly 0 is
    // refused, as are 7 and 20.
    const std::pair<float, bool> cases[] = {{5, true},  {355, true},  {0, false},
                                            {7, false}, {353, false}, {20, false}};
    for (const auto& [pitch, level] : cases) {
        truck->transform().SetLocalEulerAngles({pitch, 0, 0});
        GameSaver& saver = AddSaver();
        // Starting at the note threshold lets a single frame decide.
        saver.timer = GameSaver::kNoteAfter;
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(saver.CanSave, level) << "pitch " << pitch;
        scene().Destroy(saver.gameObject());
    }
}

TEST_F(GameSaverTest, SteadyDrivingCommitsThePositionFromThirtySecondsAtFortyFive) {
    truck->transform().SetLocalEulerAngles({2, 0, 0});
    AddSaver();
    Drive(44.9, 2.0f);
    EXPECT_FALSE(PreferenceStore::HasKey("PPX"));
    Drive(0.2, 2.0f);
    ASSERT_TRUE(PreferenceStore::HasKey("PPX"));
    // 2 m/s for 30 s is 60 m; by the commit the truck is near 90 m, so the tolerance tells the two
    // apart.
    EXPECT_NEAR(PreferenceStore::GetFloat("PPZ"), 60.0f, 0.1f);  // where it was at 30 s
    EXPECT_NEAR(PreferenceStore::GetFloat("PRX"), 2.0f, 1e-3f);
}

TEST_F(GameSaverTest, AStandingTruckKeepsRetryingAndWritesNothing) {
    truck->transform().SetLocalEulerAngles({2, 0, 0});
    GameSaver& saver = AddSaver();
    Drive(30.1, 0.0f);
    Drive(60.0, 0.0f);
    EXPECT_FALSE(PreferenceStore::HasKey("PPX"));
    // A value under the limit after 90 s means the timer was wound back, which leaves room for
    // another attempt.
    EXPECT_LT(saver.savetimer, GameSaver::kCommitAfter);
}

TEST_F(GameSaverTest, EnteringNormallyForgetsTheSaveAndTheCheckpointRestoresIt) {
    PreferenceStore::SetFloat("PPX", 4.0f);
    AddSaver();
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(PreferenceStore::HasKey("PPX"));

    scene().Destroy(*scene().Find("Saver"));
    // The flag has to be stored before the new saver's first frame; without it the saver would
    // delete the position, as it did above.
    PreferenceStore::SetInt("CheckPoint", 1);
    PreferenceStore::SetFloat("PPX", 4.0f);
    PreferenceStore::SetFloat("PPY", 1.0f);
    PreferenceStore::SetFloat("PPZ", -3.0f);
    PreferenceStore::SetFloat("PRY", 90.0f);
    AddSaver();
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(truck->transform().position(), glm::vec3(4, 1, -3));
    EXPECT_NEAR(truck->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(PreferenceStore::HasKey("CheckPoint"));
    EXPECT_TRUE(PreferenceStore::HasKey("PPX"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

// A stored position the game cannot have written (NaN, infinity, thousands of kilometres
// away) or non-finite angles must not reach the truck: the truck keeps its scene placement,
// one line says why, and the resume flag is used up as usual.
TEST_F(GameSaverTest, AStoredPlacementThatIsNotFiniteIsIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        float value;
    };
    // 1e30 is finite, so it tests the distance limit apart from the check for NaN and infinity.
    const Case cases[] = {{"PPX", nan},   {"PPY", inf}, {"PPZ", -inf},
                          {"PPX", 1e30f}, {"PRX", nan}, {"PRZ", inf}};
    for (const Case& c : cases) {
        truck->transform().SetPosition({1, 2, 3});
        // Rewriting the six keys clears the bad value of the previous case. 5 differs from the
        // truck's 1, 2, 3, so a placement applied in part would show.
        for (const char* key : {"PPX", "PPY", "PPZ", "PRX", "PRY", "PRZ"}) {
            PreferenceStore::SetFloat(key, 5.0f);
        }
        PreferenceStore::SetFloat(c.key, c.value);
        PreferenceStore::SetInt("CheckPoint", 1);
        platform::LogCapture log(platform::LogCapture::Echo::Silence);
        AddSaver();
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(truck->transform().position(), glm::vec3(1, 2, 3)) << c.key;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u) << c.key;
        EXPECT_TRUE(log.Contains(c.key)) << c.key;
        EXPECT_FALSE(PreferenceStore::HasKey("CheckPoint")) << c.key;
        EXPECT_EQ(platform::Time::timeScale(), 1.0f) << c.key;
        scene().Destroy(*scene().Find("Saver"));
        engine.Frame(1.0 / 60.0);
    }
}

TEST_F(GameSaverTest, TrailersAreSavedByNameAndRestoredByIndex) {
    truck->transform().SetLocalEulerAngles({2, 0, 0});
    AddTrailer("A", {0, 0, -6});
    platform::GameObject& b = AddTrailer("B", {0, 0, -12});
    AddSaver();
    Drive(46.0, 2.0f);
    EXPECT_EQ(PreferenceStore::GetInt("A"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("B"), 1);
    // The stored value is the offset from the truck: the truck has gone about 92 m, yet B still
    // reads -12.
    EXPECT_EQ(PreferenceStore::GetFloat("TPZ1"), -12.0f);
    EXPECT_TRUE(PreferenceStore::HasKey("TRZ0"));

    // Back at the checkpoint, B is placed from the keys ending in 1.
    b.transform().SetLocalPosition({5, 5, 5});
    PreferenceStore::SetInt("CheckPoint", 1);
    AddSaver();
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(b.transform().localPosition(), glm::vec3(0, 0, -12));
}

}  // namespace
