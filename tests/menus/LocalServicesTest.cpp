/*
 * Tests the local advert and app services that answer without any outside service. The advert ones
 * are driven by engine frames: a load becomes ready after a wait, and showing puts a panel into
 * the active scene that lasts until it is closed or its time is up. These waits run on when game
 * time is stopped. The app services answer on a worker thread instead, so their tests use no
 * engine and wait for the answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdvertTestBase.h"
#include "menus/AdvertPanel.h"
#include "menus/LocalAppServices.h"
#include "menus/LocalInterstitialService.h"
#include "menus/LocalRewardedVideoService.h"
#include "menus/ReadyInterstitial.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using mudtruck::LocalAppServices;
using mudtruck::LocalInterstitialService;
using mudtruck::LocalRewardedVideoService;
using platform::AppServices;
using platform::GameObject;
using Status = platform::AppServices::DependencyStatus;

class LocalInterstitialTest : public AdvertTestBase {
protected:
    void SetUp() override {
        AdvertTestBase::SetUp();
        auto owned = std::make_unique<LocalInterstitialService>();
        // The installed service owns the object; this pointer is for the calls that belong to the
        // local kind, such as Close.
        service = owned.get();
        platform::InterstitialService::Install(std::move(owned));
    }
    // The order matters: a load asked for before Start doesn't make an advert ready.
    void StartAndLoad() {
        service->Start("8f3a61c0d", {platform::InterstitialService::AdKind::Interstitial});
        service->LoadInterstitial();
    }
    // Searches the scene at each call and gives null when no panel is there, so tests see the
    // panel's present state.
    GameObject* Panel() { return scene().Find(LocalInterstitialService::kPanelName); }

    LocalInterstitialService* service = nullptr;
};

TEST_F(LocalInterstitialTest, AnAdvertIsReadyAMomentAfterALoadEvenWithGameTimeStopped) {
    service->LoadInterstitial();
    Run(2.0);
    EXPECT_FALSE(service->IsInterstitialReady()) << "a service that was not started has none";

    platform::Time::SetTimeScale(0.0f);
    StartAndLoad();
    // Stops two frames short of the wait, so that rounding to whole frames can't make the advert
    // ready early; the next run covers the rest.
    Run(LocalInterstitialService::kReadySeconds - 2 * kFrame);
    EXPECT_FALSE(service->IsInterstitialReady());
    Run(2 * kFrame);
    EXPECT_TRUE(service->IsInterstitialReady());
}

TEST_F(LocalInterstitialTest, AReadyAdvertIsShownOnceAndTheNextIsLoadedAtOnce) {
    StartAndLoad();
    mudtruck::ShowReadyInterstitial();
    EXPECT_FALSE(service->isShowing()) << "not ready yet: nothing is shown";
    EXPECT_EQ(Panel(), nullptr);

    Run(LocalInterstitialService::kReadySeconds + kFrame);
    mudtruck::ShowReadyInterstitial();
    EXPECT_TRUE(service->isShowing());
    ASSERT_NE(Panel(), nullptr);
    // Showing uses up the ready advert, and the one just asked for still has its wait ahead.
    EXPECT_FALSE(service->IsInterstitialReady());

    service->Close();
    // The panel is looked for after a frame, which lets its removal take effect.
    engine.Frame(kFrame);
    EXPECT_EQ(Panel(), nullptr);
    // The wait for the next advert began at the show, not at the close, so this is more than
    // enough.
    Run(LocalInterstitialService::kReadySeconds);
    EXPECT_TRUE(service->IsInterstitialReady()) << "the next advert was asked for when shown";
}

TEST_F(LocalInterstitialTest, ThePanelCoversTheGameUntilItsCloseButtonIsPressed) {
    GameObject& game = scene().CreateObject("Game Canvas");
    game.AddComponent<platform::Canvas>();
    GameObject& gameButton = scene().CreateObject("Game Button", &game.transform());
    auto& rect = gameButton.AddComponent<platform::RectTransform>();
    // Anchors at opposite corners and no extra size stretch the button over the whole canvas, so a
    // click anywhere on the screen would reach it if the panel let it through.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    gameButton.AddComponent<platform::Image>();
    int gameClicks = 0;
    gameButton.AddComponent<platform::Button>().onClick.AddListener([&] { ++gameClicks; });

    StartAndLoad();
    Run(LocalInterstitialService::kReadySeconds + kFrame);
    mudtruck::ShowReadyInterstitial();
    engine.Frame(kFrame);
    GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const auto corners = panel->GetComponent<platform::RectTransform>()->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so the panel has to fill the whole
    // 1280 x 720 screen.
    EXPECT_EQ(corners[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(corners[2], glm::vec2(1280.0f, 720.0f));

    // Clicks the middle of the panel, away from its close button.
    Click(*panel);
    EXPECT_EQ(gameClicks, 0) << "the panel catches the pointer";
    EXPECT_TRUE(service->isShowing());

    GameObject& close = panel->transform().Find("Close")->gameObject();
    const auto closeCorners = close.GetComponent<platform::RectTransform>()->GetWorldCorners();
    // The middle of the screen is at 640, 360. The button's lower-left corner has to lie beyond it
    // and its upper-right corner within the screen.
    EXPECT_GT(closeCorners[0].x, 640.0f) << "the close button sits in the upper-right corner";
    EXPECT_GT(closeCorners[0].y, 360.0f);
    EXPECT_LE(closeCorners[2].x, 1280.0f);
    EXPECT_LE(closeCorners[2].y, 720.0f);
    Click(close);
    EXPECT_FALSE(service->isShowing());
    EXPECT_EQ(Panel(), nullptr);
    // The click that closes the panel must not fall through to the game button either.
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(LocalInterstitialTest, TheBackKeyClosesThePanel) {
    StartAndLoad();
    Run(LocalInterstitialService::kReadySeconds + kFrame);
    mudtruck::ShowReadyInterstitial();
    engine.Frame(kFrame);
    ASSERT_TRUE(service->isShowing());
    Tap("escape");
    EXPECT_FALSE(service->isShowing());
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(LocalInterstitialTest, APanelLostWithItsSceneComesBackAtTheNextCall) {
    dir.WriteFile("menu.json", R"({"objects": [{"name": "Menu"}]})");
    dir.WriteFile("stage.json", R"({"objects": [{"name": "Stage"}]})");
    dir.WriteFile("build.json", R"({"scenes": ["menu.json", "stage.json"]})");
    ASSERT_TRUE(platform::SceneManager::LoadBuildList(dir / "build.json"));
    ASSERT_TRUE(platform::SceneManager::LoadNow(dir / "menu.json", 0));
    StartAndLoad();
    Run(LocalInterstitialService::kReadySeconds + kFrame);

    // The change of scene happens in the next frame, so the panel below is still built in the menu
    // and goes away with it.
    platform::SceneManager::LoadScene(1);
    mudtruck::ShowReadyInterstitial();
    engine.Frame(kFrame);
    ASSERT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(Panel(), nullptr);

    // Stands for the next call the game makes. The service still counts as showing, so it puts the
    // panel into the new scene.
    service->LoadInterstitial();
    EXPECT_NE(Panel(), nullptr);
    EXPECT_TRUE(service->isShowing());
}

// Writes down every event of the service in the order raised.
class LocalRewardedVideoTest : public AdvertTestBase {
protected:
    void SetUp() override {
        AdvertTestBase::SetUp();
        auto owned = std::make_unique<LocalRewardedVideoService>();
        service = owned.get();
        platform::RewardedVideoService::Install(std::move(owned));
        // The recorders are attached before a test calls Start, so no event can be missed.
        Record(service->loaded, "loaded");
        service->failedToLoad.Add(
            [this](auto&, const auto& args) { events.push_back("failed: " + args.message); });
        Record(service->opened, "opened");
        Record(service->started, "started");
        Record(service->closed, "closed");
        service->rewarded.Add([this](auto&, const platform::Reward& reward) {
            // Type and whole amount are joined into one entry, for example "rewarded cooling 1".
            events.push_back("rewarded " + reward.type + " " + std::to_string(int(reward.amount)));
        });
        Record(service->leftApplication, "left");
    }
    template <class Event>
    void Record(Event& event, std::string name) {
        // The generic parameters let one recorder serve events with different arguments. The name
        // is copied into the handler, because the parameter is gone once Record returns.
        event.Add([this, name](auto&, const auto&) { events.push_back(name); });
    }
    void Load() {
        service->LoadAd(
            platform::RewardedVideoService::BuildRequest("3F9A0C27D15B48E6A0C4F1B7E92D6A58"),
            "maker-games/7310268459");
    }
    GameObject* Panel() { return scene().Find(LocalRewardedVideoService::kPanelName); }

    LocalRewardedVideoService* service = nullptr;
    std::vector<std::string> events;
};

TEST_F(LocalRewardedVideoTest, AWatchedVideoRaisesItsEventsInOrderAfterACountdown) {
    service->Start("maker-games~4820175396");
    Load();
    EXPECT_TRUE(events.empty()) << "nothing is raised from inside a call";
    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(service->IsLoaded());

    // The video's countdown has to go on while game time stands still.
    platform::Time::SetTimeScale(0.0f);
    service->Show();
    // Still just "loaded": Show puts up the panel at once, but its events wait for a later frame.
    EXPECT_EQ(events.size(), 1u);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(mudtruck::AdvertPanel::Caption(*Panel()).text, "Your reward in 3");
    Run(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "started"}));
    EXPECT_EQ(mudtruck::AdvertPanel::Caption(*Panel()).text, "Your reward in 2");
    EXPECT_FALSE(service->IsLoaded());

    // Runs the rest of the video and one frame more, since 1.5 seconds have already passed.
    Run(LocalRewardedVideoService::kVideoSeconds - 1.5 + kFrame);
    // The reward comes after "closed", so a listener must not take closing as the end of the
    // events.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "started", "closed",
                                                "rewarded cooling 1"}));
    EXPECT_FALSE(service->isPlaying());
    // Playing ends first; the panel needs one more frame to leave the scene.
    engine.Frame(kFrame);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(LocalRewardedVideoTest, ShowingWithoutALoadedVideoDoesNothing) {
    service->Start("maker-games~4820175396");
    service->Show();
    // Longer than a whole video, so events raised late would be caught too.
    Run(LocalRewardedVideoService::kVideoSeconds + 1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(LocalRewardedVideoTest, LoadsFailWithAMessageWhenToldOrWhenNotSetUp) {
    // Asked for before Start, so it fails. Each load is given its full wait before the next, which
    // keeps the four outcomes apart and in order.
    Load();
    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    service->Start("maker-games~4820175396");
    service->LoadAd({}, "");
    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    service->FailLoadsWith("no fill");
    Load();
    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    service->FailLoadsWith("");
    Load();
    Run(LocalRewardedVideoService::kLoadSeconds + kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "failed: the rewarded-video service was not started",
                          "failed: no advert unit is set", "failed: no fill", "loaded"}));
}

TEST(LocalAppServicesTest, TheCheckAnswersOnAWorkerThreadWithTheStatusItWasGiven) {
    for (Status status : {Status::Available, Status::Missing, Status::NeedsUpdate}) {
        LocalAppServices library;
        library.AnswerWith(status);
        std::thread::id answeredOn;
        // Starts as a status that isn't among those tested, so a callback that didn't run is
        // noticed.
        Status answered = Status::Failed;
        AppServices* answeredBy = nullptr;
        // The callback writes to locals held by reference, so the wait has to end before they are
        // read or leave scope.
        library
            .CheckAndFixDependenciesAsync([&](AppServices& from, Status given) {
                answeredOn = std::this_thread::get_id();
                answered = given;
                answeredBy = &from;
            })
            .wait();
        EXPECT_NE(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(answered, status);
        // The callback gets the library that was asked, not a copy or the installed service.
        EXPECT_EQ(answeredBy, &library);
    }
}

TEST(LocalAppServicesTest, TheDefaultAppIsCreatedOnceFromAnyThread) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    LocalAppServices library;
    auto create = [](AppServices& from, Status) { from.CreateDefaultApp(); };
    // Two checks are asked for without waiting in between, so both answers may try to create the
    // app at about the same time.
    library.CheckAndFixDependenciesAsync(create);
    library.CheckAndFixDependenciesAsync(create);
    library.WaitForAnswers();
    EXPECT_TRUE(library.hasDefaultApp());
    // Creating the app writes one line to the log; a second line would mean that the second answer
    // had created it again.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
