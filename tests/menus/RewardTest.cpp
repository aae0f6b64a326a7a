/*
 * Plays a rewarded video from request to reward on a truck rig and checks that the reward takes
 * the engine's heat to zero. The video has to be requested and loaded before it can be shown, and
 * closing it starts the next load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "menus/InitializeAds.h"
#include "menus/LocalRewardedVideoService.h"
#include "menus/RewardedAds.h"
#include "platform/services/RewardedVideoService.h"
#include "truck/LeverRig.h"

namespace {

using mudtruck::LocalRewardedVideoService;

// The truck of LeverRig and a heads-up display with the rewarded video, on the game's own
// rewarded-video service.
class RewardTest : public LeverRig {
protected:
    void SetUp() override {
        LeverRig::SetUp();
        // The static Install takes ownership, so the raw pointer is kept first; it is valid until
        // TearDown resets the service.
        auto owned = std::make_unique<LocalRewardedVideoService>();
        service = owned.get();
        platform::RewardedVideoService::Install(std::move(owned));
        platform::GameObject& hud = scene().CreateObject("Canvas");
        hud.AddComponent<mudtruck::InıtializeAds>();
        rewarded = &hud.AddComponent<mudtruck::RewardedAds>();
        rewarded->SkipObj = scene().CreateObject("Skip");
        engine.Frame(kFrame);
    }
    void TearDown() override {
        LeverRig::TearDown();
        platform::RewardedVideoService::Reset();
    }

    LocalRewardedVideoService* service = nullptr;
    mudtruck::RewardedAds* rewarded = nullptr;
};

TEST_F(RewardTest, WatchingToTheRewardCoolsEvenAnOverheatedEngineFully) {
    // Heat is sampled inside the reward callback because the engine goes on running and may warm
    // slightly by the end. -1 would mean no reward came.
    float heatAtReward = -1.0f;
    service->rewarded.Add([&](auto&, const auto&) { heatAtReward = car->EngineHeat; });
    rewarded->RequestRewardBasedVideo();
    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    ASSERT_TRUE(rewarded->Ready);

    car->EngineHeat = 650.0f;
    rewarded->ShowInters();
    EXPECT_FALSE(rewarded->SkipObj->activeSelf());
    Run(kFrame);
    EXPECT_FALSE(rewarded->Ready);
    Run(LocalRewardedVideoService::kVideoSeconds);
    EXPECT_EQ(heatAtReward, 0.0f);
    EXPECT_LT(car->EngineHeat, 1.0f);

    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    EXPECT_TRUE(rewarded->Ready) << "the closed video asked for the next one";
}

}  // namespace
