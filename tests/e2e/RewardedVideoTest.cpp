// The rewarded video of a pack stage, through the game's own local advert services: an
// overheated truck is offered a video, watching it cools the engine, a failing service shows
// its message and retries, and the game stands still under every advert panel.
#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "menus/LocalInterstitialService.h"
#include "menus/LocalRewardedVideoService.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/ui/Text.h"
#include "truck/VDX_CarControllerV3.h"

namespace {

using mudtruck::LocalRewardedVideoService;
using platform::Time;

constexpr const char* kOffer = "Canvas/Cool Offer/Panel";

class RewardedVideoTest : public GameRig {
protected:
    void SetUp() override {
        GameRig::SetUp();
        // Past the tutorials, which start in park (where the engine cools).
        platform::PreferenceStore::SetInt("Stage", 2);
        Boot(kPack2);
        Frames(2);
        car = scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    }
    LocalRewardedVideoService& video() {
        return static_cast<LocalRewardedVideoService&>(platform::RewardedVideoService::Instance());
    }
    bool VideoShown() { return Find(LocalRewardedVideoService::kPanelName) != nullptr; }
    // Checks that game time and sound stand still for a second of frames.
    void ExpectHeldStill() {
        const double before = Time::time();
        const float heat = car->EngineHeat;
        Run(1.0);
        EXPECT_EQ(Time::time(), before);
        EXPECT_EQ(car->EngineHeat, heat);
        EXPECT_TRUE(platform::AudioListener::pause());
    }

    mudtruck::VDX_CarControllerV3* car = nullptr;
};

TEST_F(RewardedVideoTest, WatchingTheOfferedVideoCoolsTheEngine) {
    EXPECT_FALSE(Shown(kOffer));
    car->EngineHeat = 480.0f;
    Frames(1);
    ASSERT_TRUE(Shown(kOffer));
    Click(std::string(kOffer) + "/Watch");
    ASSERT_TRUE(RunUntil([&] { return VideoShown(); }, 2.0)) << "the video loads and plays";
    ExpectHeldStill();
    ASSERT_TRUE(RunUntil([&] { return !VideoShown(); }, 5.0));
    Frames(1);
    EXPECT_EQ(car->EngineHeat, 0.0f);
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(RewardedVideoTest, AFailingServiceShowsItsMessageAndRetriesAtMostOncePerFiveSeconds) {
    int failures = 0;
    video().failedToLoad.Add([&](auto&, const auto&) { ++failures; });
    video().FailLoadsWith("no video to show");
    car->EngineHeat = 480.0f;
    Frames(1);
    Click(std::string(kOffer) + "/Watch");
    Run(2.0);
    EXPECT_EQ(failures, 2) << "the failure and one retry";
    EXPECT_EQ(Object(std::string(kOffer) + "/HataText").GetComponent<platform::Text>()->text,
              "no video to show");
    EXPECT_FALSE(VideoShown());

    // Once the service answers again, the retry after the pause plays the video.
    video().FailLoadsWith("");
    Run(4.0);
    Click(std::string(kOffer) + "/Watch");
    ASSERT_TRUE(RunUntil([&] { return VideoShown(); }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return !VideoShown(); }, 5.0));
    EXPECT_EQ(car->EngineHeat, 0.0f);
}

TEST_F(RewardedVideoTest, TheStagesAdvertButtonHoldsTheGameUntilTheBackKeyClosesIt) {
    // The start scene starts the interstitial service; the stage asks it for an advert.
    Boot(kStart);
    ASSERT_TRUE(RunUntilScene("menu", 1.0));
    Boot(kPack2);
    car = scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    Run(1.5);
    Click("Canvas/AdsButton");
    ASSERT_NE(Find(mudtruck::LocalInterstitialService::kPanelName), nullptr);
    ExpectHeldStill();
    Tap("escape");
    EXPECT_EQ(Find(mudtruck::LocalInterstitialService::kPanelName), nullptr);
    EXPECT_FALSE(Shown("Canvas/Menu")) << "the back key closed the advert only";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(platform::AudioListener::pause());
}

}  // namespace
