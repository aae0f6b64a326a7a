/*
 * Drives the ground's weather components through a scene and checks what they leave behind: a rain
 * flag, a snow amount on a material, a wind volume and the clips a sound player has started. The
 * shared fixture owns the engine and steps it by a chosen frame time, so each test decides how
 * much time passes. The rain cases call the trigger handlers directly and run no frames, while
 * snow and wind are advanced by frames. The sound player is given one frame to set itself up
 * before it is asked to play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ground/CoverAPI.h"
#include "ground/RainStarter.h"
#include "ground/SoundPlayer.h"
#include "ground/WaterEffectEngine.h"
#include "ground/WeatherSounds.h"
#include "ground/WindSounder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::CoverAPI;
using mudtruck::RainStarter;
using mudtruck::SoundPlayer;
using mudtruck::WaterEffectEngine;
using mudtruck::WindSounder;

class WeatherTest : public EngineTestBase {
protected:
    // The base is set up before the engine is made, so the engine starts in the state the base
    // prepares.
    void SetUp() override {
        EngineTestBase::SetUp();
        engine = std::make_unique<platform::Engine>();
    }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }
    // Runs count frames of the same length; simulated time moves by count * seconds, whatever the
    // real clock does.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(seconds);
        }
    }

    std::unique_ptr<platform::Engine> engine;
};

// --- rain volumes ---------------------------------------------------------------------------

struct RainStep {
    char volume;  // 'A' or 'B'
    bool enter;
    bool truck;  // the player's truck, or some other body
    // The expected state of the one rain flag after this step, whichever volume the step was
    // about.
    bool rainAfter;
};
struct RainCase {
    const char* name;
    std::vector<RainStep> steps;
};

class RainVolumesTest : public WeatherTest, public testing::WithParamInterface<RainCase> {};

TEST_P(RainVolumesTest, RainRunsWhileTheTruckIsInsideAnyVolume) {
    // The volumes are never handed this object by the test; they have to reach it themselves for
    // the flag to change.
    WaterEffectEngine& screen = scene().CreateObject("Canvas").AddComponent<WaterEffectEngine>();
    RainStarter& a = scene().CreateObject("Rain A").AddComponent<RainStarter>();
    RainStarter& b = scene().CreateObject("Rain B").AddComponent<RainStarter>();
    platform::GameObject& truck = scene().CreateObject("Truck");
    truck.SetTag("Player");
    auto& body = truck.AddComponent<platform::BoxCollider>();
    auto& log = scene().CreateObject("Log").AddComponent<platform::BoxCollider>();
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const RainStep& step = GetParam().steps[i];
        RainStarter& volume = step.volume == 'A' ? a : b;
        platform::Collider& other = step.truck ? static_cast<platform::Collider&>(body) : log;
        if (step.enter) {
            volume.OnTriggerEnter(other);
        } else {
            volume.OnTriggerExit(other);
        }
        // Checked after each step, not just at the end, so a flag that flickers in between is
        // caught. The message counts steps from 1.
        EXPECT_EQ(screen.Water, step.rainAfter) << "after step " << i + 1;
    }
}

// The last three cases rule out a plain count of enters and exits. Entering A twice and leaving
// once would leave a count of 1, yet the rain must stop; leaving B, never entered, would bring the
// count from 1 to 0, yet the rain must go on. What matters is whether the truck is inside each
// volume, and other bodies change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RainVolumesTest,
    testing::Values(
        RainCase{"InAndOut", {{'A', true, true, true}, {'A', false, true, false}}},
        RainCase{"SecondVolumeChangesNothing",
                 {{'A', true, true, true},
                  {'B', true, true, true},
                  {'A', false, true, true},
                  {'B', false, true, false}}},
        RainCase{"LeavingTheInnerFirst",
                 {{'A', true, true, true},
                  {'B', true, true, true},
                  {'B', false, true, true},
                  {'A', false, true, false}}},
        RainCase{"EnteringTwiceLeavesOnce",
                 {{'A', true, true, true}, {'A', true, true, true}, {'A', false, true, false}}},
        RainCase{"LeavingAVolumeNeverEntered", {{'A', true, true, true}, {'B', false, true, true}}},
        RainCase{"OtherBodiesBringNoRain",
                 {{'A', true, false, false}, {'A', true, true, true}, {'A', false, false, true}}}),
    [](const testing::TestParamInfo<RainCase>& info) { return std::string(info.param.name); });

// --- snow cover -----------------------------------------------------------------------------

struct CoverCase {
    float coverTime;
    // Length of one frame in seconds. The cases include frames that do not divide coverTime and
    // one that is longer than the whole rise.
    double frame;
};

class SnowCoverTest : public WeatherTest, public testing::WithParamInterface<CoverCase> {
protected:
    // Each rock gets the same material pointer, so a write to the shared material instead of the
    // rock's own would show on the other rock.
    platform::MeshRenderer& Rock(const char* name, const platform::MaterialPtr& snow) {
        platform::GameObject& rock = scene().CreateObject(name);
        rock.AddComponent<platform::MeshFilter>().shape = "box";
        auto& renderer = rock.AddComponent<platform::MeshRenderer>();
        renderer.SetSharedMaterial(snow);
        return renderer;
    }
};

TEST_P(SnowCoverTest, SnowRisesEvenlyToFullCoverOnItsLastStepAndStays) {
    const auto [coverTime, frame] = GetParam();
    auto snow = std::make_shared<platform::Material>(std::string(platform::shaders::kSnow));
    snow->SetFloat(platform::shaders::kSnowAmount, 0.0f);
    platform::MeshRenderer& covered = Rock("Covered", snow);
    platform::MeshRenderer& bare = Rock("Bare", snow);
    CoverAPI& cover = covered.gameObject().AddComponent<CoverAPI>();
    cover.coverTime = coverTime;
    // Set before the first frame, so the rise begins without the test touching startCover.
    cover.autoStart = true;
    // Read afresh on each call through the renderer's own material, not through the snow pointer,
    // which has to stay at 0.
    auto amount = [&] { return covered.material()->GetFloat(platform::shaders::kSnowAmount); };

    double elapsed = 0;
    double full = -1;  // when the snow first lay full
    float before = 0;
    // The first pass runs regardless, because startCover may not be set until autoStart has had a
    // frame to act. After that the component ends the loop by clearing startCover; the limit of
    // 10000 keeps a rise that never ends from hanging the test.
    for (int i = 0; i < 10000 && (i == 0 || cover.startCover); ++i) {
        Frames(1, frame);
        elapsed += frame;
        ASSERT_GE(amount(), before);
        ASSERT_LE(amount(), 20.0f);
        // With coverTime 2 and frames of 0.3 s, the sixth frame is at 1.8 s and must show 18. The
        // seventh is at 2.1 s, past the line, where only the bounds above apply. With coverTime
        // 0.1 and a frame of 0.25 s this check never runs.
        if (elapsed <= coverTime) {  // linear from 0 to 20 over coverTime
            ASSERT_NEAR(amount(), 20.0f * elapsed / coverTime, 1e-3f) << "at " << elapsed;
        }
        // Keeps the first time only. The comparison is exact, so the last step has to land on 20
        // itself and not just near it.
        if (full < 0 && amount() == 20.0f) {
            full = elapsed;
        }
        before = amount();
    }
    EXPECT_EQ(amount(), 20.0f);
    // Full cover may come no sooner than coverTime and at most one frame late. The 1e-6 absorbs
    // the rounding in summing many small frames.
    EXPECT_GE(full, coverTime - 1e-6);
    EXPECT_LE(full, coverTime + frame + 1e-6);
    EXPECT_EQ(bare.sharedMaterial()->GetFloat(platform::shaders::kSnowAmount), 0.0f)
        << "the shared material is left alone";

    // Started again once done, it ends at once and the snow stays.
    cover.startCover = true;
    Frames(1, frame);
    EXPECT_FALSE(cover.startCover);
    EXPECT_EQ(amount(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, SnowCoverTest,
                         testing::Values(CoverCase{5.0f, 1.0 / 8.0}, CoverCase{2.0f, 0.3},
                                         CoverCase{1.0f, 1.0 / 60.0}, CoverCase{0.1f, 0.25}));

TEST_F(WeatherTest, SnowWaitsForItsStartUnlessStartedAutomatically) {
    platform::GameObject& rock = scene().CreateObject("Rock");
    rock.AddComponent<platform::MeshFilter>().shape = "box";
    auto& renderer = rock.AddComponent<platform::MeshRenderer>();
    renderer.material()->SetFloat(platform::shaders::kSnowAmount, 3.0f);
    CoverAPI& cover = rock.AddComponent<CoverAPI>();
    // Five seconds of frames, enough for a rise to show if one had begun unasked.
    Frames(20, 0.25);
    EXPECT_EQ(renderer.material()->GetFloat(platform::shaders::kSnowAmount), 3.0f);
    cover.startCover = true;
    Frames(1, 0.25);
    // The rise starts from 0 and not from the 3 already there: the amount falls to 1 after one
    // frame. That is 20 * 0.25 / 5, the linear rule for a coverTime of 5 s.
    EXPECT_NEAR(renderer.material()->GetFloat(platform::shaders::kSnowAmount), 1.0f, 1e-5f);
}

// --- wind -----------------------------------------------------------------------------------

TEST_F(WeatherTest, WindRisesWithTheTrucksHeightFromThirtyToFortyFiveMetres) {
    platform::GameObject& truck = scene().CreateObject("Truck");
    truck.SetTag("Player");
    platform::GameObject& wind = scene().CreateObject("Wind");
    auto& source = wind.AddComponent<platform::AudioSource>();
    // A starting volume that none of the cases expects, so a sounder that leaves the source alone
    // fails at the first height.
    source.volume = 0.7f;
    wind.AddComponent<WindSounder>().mas = source;
    // The expected volume is (height - 30) / 15 held between 0 and 1: 33 m gives 3 / 15 = 0.2, and
    // 44.7 m gives 0.98. The heights lie on both sides of each end of the range.
    const struct {
        float height;
        float volume;
    } cases[] = {{-5.0f, 0.0f}, {29.9f, 0.0f},  {30.0f, 0.0f}, {33.0f, 0.2f},
                 {37.5f, 0.5f}, {44.7f, 0.98f}, {45.0f, 1.0f}, {300.0f, 1.0f}};
    for (const auto& c : cases) {
        // The truck stands well away from the origin in x and z, so a volume that followed
        // distance instead of height would not match.
        truck.transform().SetPosition({12.0f, c.height, -40.0f});
        Frames(1, 1.0 / 60.0);
        EXPECT_NEAR(source.volume, c.volume, 1e-5f) << "at " << c.height << " m";
    }
}

// --- impact sounds --------------------------------------------------------------------------

TEST_F(WeatherTest, AnImpactOfAKindWithoutClipsIsSilentAndSaidOnce) {
    platform::GameObject& truck = scene().CreateObject("Truck");
    truck.SetTag("Player");
    truck.transform().SetPosition({4, 1, 9});
    platform::GameObject& audier = scene().CreateObject("Audier");
    audier.AddComponent<SoundPlayer>();
    // The test adds no AudioSource itself. Adding the player and running one frame has to provide
    // one and also hang the object under the truck.
    Frames(1, 1.0 / 60.0);
    auto* source = audier.GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(audier.transform().parent(), &truck.transform());

    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    // Three requests for 2 and one each for 1, 0 and 5. The number 2 is one kind and the rest are
    // the other, so six silent requests may log just two errors. Each message still counts as
    // handled.
    for (int x : {2, 1, 2, 0, 2, 5}) {
        EXPECT_TRUE(audier.SendMessage("PlaySound", x));
    }
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u) << "once for each kind";
}

TEST_F(WeatherTest, TwoPlaysAWoodenKnockAndAnyOtherNumberAStoneClack) {
    scene().CreateObject("Truck").SetTag("Player");
    platform::GameObject& audier = scene().CreateObject("Audier");
    SoundPlayer& player = audier.AddComponent<SoundPlayer>();
    for (int variant = 0; variant < 3; ++variant) {
        player.Woods.emplace_back(mudtruck::WeatherSounds::WoodKnock(variant));
        player.Stones.emplace_back(mudtruck::WeatherSounds::StoneClack(variant));
    }
    // The clip lists are filled before this frame, so the player has them from the start.
    Frames(1, 1.0 / 60.0);
    // A reference to the source's own list, so later plays show up here without fetching it again.
    const auto& shots = audier.GetComponent<platform::AudioSource>()->oneShots();
    // Tells the kind by clip identity, not by name or sound; '?' means the clip came from neither
    // list.
    auto kindOf = [&](const platform::AudioClip* clip) {
        for (const auto& wood : player.Woods) {
            if (wood.get() == clip) {
                return 'w';
            }
        }
        for (const auto& stone : player.Stones) {
            if (stone.get() == clip) {
                return 's';
            }
        }
        return '?';
    };
    // A float 2 counts as the number 2, while a message without an argument plays a stone like any
    // other value.
    const struct {
        platform::MessageArg arg;
        char kind;
    } cases[] = {{2, 'w'}, {1, 's'}, {0, 's'}, {3, 's'}, {-2, 's'}, {2.0f, 'w'}, {{}, 's'}};
    for (const auto& c : cases) {
        const size_t before = shots.size();
        ASSERT_TRUE(audier.SendMessage("PlaySound", c.arg));
        // This has to stop the test on failure, because the next line reads the last shot and
        // would otherwise judge an older one.
        ASSERT_EQ(shots.size(), before + 1) << "one clip over whatever still sounds";
        EXPECT_EQ(kindOf(shots.back().clip.get()), c.kind) << "case " << &c - cases;
    }

    // Every clip of a kind gets its turn.
    std::vector<int> picks(3, 0);
    // An even choice among three clips gives about 100 plays each in 300. The limit of 60 leaves
    // room for chance but fails if a clip is left out or strongly disfavoured.
    for (int i = 0; i < 300; ++i) {
        player.PlaySound(1);
        for (int k = 0; k < 3; ++k) {
            picks[size_t(k)] += shots.back().clip == player.Stones[size_t(k)].shared();
        }
    }
    for (int count : picks) {
        EXPECT_GT(count, 60);
    }
}

}  // namespace
