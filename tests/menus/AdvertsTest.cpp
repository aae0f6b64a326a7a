/*
 * Runs the game's advert and rating scripts against services that record calls. The base fixture
 * installs these and keeps plain pointers to them, while the fixtures built on it set up a scene
 * and run one frame so that the script starts. Tests then look at the recorded calls, the log, the
 * stored preferences or whether a panel is active. Several starts can be played within one test,
 * because clearing the scene leaves the preference store as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdvertFakes.h"
#include "AdvertTestBase.h"
#include "menus/DownloadObbExample.h"
#include "menus/InAd.h"
#include "menus/InitializeAds.h"
#include "menus/LocalAppServices.h"
#include "menus/MenuComponents.h"
#include "menus/RateScript.h"
#include "menus/RewardedAds.h"
#include "menus/ServiceSettings.h"
#include "menus/ads.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Text.h"

namespace {

using mudtruck::ServiceSettings;
using platform::GameObject;
using platform::LogCapture;
using platform::PreferenceStore;
using AdKind = platform::InterstitialService::AdKind;
using Status = platform::AppServices::DependencyStatus;

const ServiceSettings& Settings() {
    return ServiceSettings::Current();
}

// The recording services stand in for the outside ones.
class AdvertsTest : public AdvertTestBase {
protected:
    void SetUp() override {
        // Has to come first: it resets the services, which would throw out anything installed
        // before it.
        AdvertTestBase::SetUp();
        auto ownedInterstitials = std::make_unique<RecordingInterstitials>();
        // Taken before the move, after which the unique_ptr is null. The installed service owns
        // the object, so the pointer is good only until the reset in TearDown.
        interstitials = ownedInterstitials.get();
        platform::InterstitialService::Install(std::move(ownedInterstitials));
        auto ownedVideos = std::make_unique<RecordingRewardedVideos>();
        videos = ownedVideos.get();
        platform::RewardedVideoService::Install(std::move(ownedVideos));
    }

    // Makes an inactive object, so that a script added to it doesn't count as activated until the
    // test switches the object on.
    GameObject& Hidden(const std::string& name) {
        GameObject& object = scene().CreateObject(name);
        object.SetActive(false);
        return object;
    }
    template <class T>
    T& Make(const std::string& name) {
        return scene().CreateObject(name).AddComponent<T>();
    }
    // Ends the scene's objects, as leaving the scene would, so the next Make starts afresh.
    void ClearScene() {
        for (GameObject* root : scene().RootObjects()) {
            scene().Destroy(*root);
        }
        // One frame carries the destruction through; otherwise a lookup by name or type could
        // still find an object of the previous start.
        engine.Frame(kFrame);
    }

    RecordingInterstitials* interstitials = nullptr;
    RecordingRewardedVideos* videos = nullptr;
};

// Adds a build list of two scenes, start and menu, written to the temporary directory, and a local
// app-services library that answers from a worker thread.
class DownloadObbExampleTest : public AdvertsTest {
protected:
    void SetUp() override {
        AdvertsTest::SetUp();
        // The start scene names its component as text, so the type has to be registered before
        // that scene is loaded.
        mudtruck::RegisterMenuComponents();
        dir.WriteFile("start.json", R"({"objects": [{"name": "Start",
                                        "components": [{"type": "DownloadObbExample"}]}]})");
        dir.WriteFile("menu.json", R"({"objects": [{"name": "Menu"}]})");
        // The order gives the build indices: start is 0 and menu is 1.
        dir.WriteFile("build.json", R"({"scenes": ["start.json", "menu.json"]})");
        ASSERT_TRUE(platform::SceneManager::LoadBuildList(dir / "build.json"));
        auto owned = std::make_unique<mudtruck::LocalAppServices>();
        library = owned.get();
        platform::AppServices::Install(std::move(owned));
    }

    mudtruck::LocalAppServices* library = nullptr;
};

TEST_F(DownloadObbExampleTest, StartsTheInterstitialsAndPassesToTheMenuAtOnce) {
    ASSERT_TRUE(platform::SceneManager::LoadNow(dir / "start.json", 0));
    engine.Frame(kFrame);
    // One frame is enough to reach the menu, whether or not the dependency check has been
    // answered.
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(interstitials->calls, (std::vector<std::string>{"Start", "Load"}));
    EXPECT_EQ(interstitials->applicationKey, Settings().applicationKey);
    EXPECT_EQ(interstitials->kinds,
              (std::vector<AdKind>{AdKind::RewardedVideo, AdKind::Interstitial, AdKind::OfferWall,
                                   AdKind::Banner}));
    // Lets the worker's answer arrive before TearDown replaces the library.
    library->WaitForAnswers();
}

// The answer comes on the library's worker thread, after the start scene is gone.
TEST_F(DownloadObbExampleTest, TheDependencyAnswerCreatesTheAppOrLogsTheStatus) {
    struct Case {
        Status status;
        bool app;
        // Null where no error may be logged.
        const char* error;
    };
    const Case cases[] = {
        {Status::Available, true, nullptr},
        {Status::Missing, false, "Could not resolve all app-services dependencies: missing"},
        {Status::NeedsUpdate, false,
         "Could not resolve all app-services dependencies: needs an update"},
    };
    for (const Case& c : cases) {
        // A new library for each case: the app created for Available would otherwise still be
        // there when Missing is checked.
        auto owned = std::make_unique<mudtruck::LocalAppServices>();
        library = owned.get();
        platform::AppServices::Install(std::move(owned));
        // Set before the scene loads, because the start scene's script asks for the status as it
        // starts.
        library->AnswerWith(c.status);
        // Made inside the loop, so the count below covers this case alone.
        LogCapture log;
        ASSERT_TRUE(platform::SceneManager::LoadNow(dir / "start.json", 0));
        engine.Frame(kFrame);
        // The app and the log line come from the worker thread, so they can be checked only after
        // this wait.
        library->WaitForAnswers();
        const std::string where(platform::AppServices::StatusName(c.status));
        EXPECT_EQ(library->hasDefaultApp(), c.app) << where;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), c.error ? 1u : 0u) << where;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << where;
        }
    }
}

TEST_F(AdvertsTest, InitializeAdsStartsTheRewardedVideosWithTheApplicationId) {
    // The class name is spelled with a dotless ı; a plain i would name a different type.
    Make<mudtruck::InıtializeAds>("Ads");
    engine.Frame(kFrame);
    // Guards the next comparison, which would also hold if both identifiers were empty.
    EXPECT_FALSE(Settings().applicationId.empty());
    EXPECT_EQ(videos->applicationId, Settings().applicationId);
}

TEST_F(AdvertsTest, AdsShowsAReadyInterstitialEachTimeItsObjectBecomesActive) {
    GameObject& panel = Hidden("Advert Panel");
    panel.AddComponent<mudtruck::ads>();
    panel.SetActive(true);
    EXPECT_TRUE(interstitials->calls.empty()) << "none ready: nothing is shown or loaded";

    // The recording service keeps this true after a show, so both activations below find an advert
    // ready.
    interstitials->ready = true;
    panel.SetActive(false);
    panel.SetActive(true);
    // The order matters: the next advert is asked for after the ready one has been shown.
    EXPECT_EQ(interstitials->calls, (std::vector<std::string>{"Show", "Load"}));
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(interstitials->calls, (std::vector<std::string>{"Show", "Load", "Show", "Load"}));
}

class InAdTest : public AdvertsTest {
protected:
    // One start of a scene with the in-house advert; the panel starts hidden.
    mudtruck::InAd& StartScene() {
        ClearScene();
        GameObject& panel = Hidden("InAdPanel");
        auto& advert = Make<mudtruck::InAd>("InAd");
        // Assigned before the frame in which the script starts, since that start decides whether
        // the panel shows.
        advert.InAdOb = panel;
        engine.Frame(kFrame);
        return advert;
    }
    bool PanelShown() { return StartedAdvert().InAdOb->activeSelf(); }
    mudtruck::InAd& StartedAdvert() { return *scene().FindObjectOfType<mudtruck::InAd>(); }
};

TEST_F(InAdTest, ThePanelShowsOnEverySecondStartFromAFirstStartEver) {
    // The stored value flips at each start. With no value yet, the start stores 1 and the panel
    // stays hidden; the next finds 1, stores 0 and shows it; the third finds 0 and stores 1 again.
    const struct {
        int stored;
        bool shown;
    } starts[] = {{1, false}, {0, true}, {1, false}, {0, true}};
    for (size_t i = 0; i < std::size(starts); ++i) {
        StartScene();
        // The default of -1 tells a missing value from a stored 0.
        EXPECT_EQ(PreferenceStore::GetInt("InAd", -1), starts[i].stored) << "start " << i + 1;
        EXPECT_EQ(PanelShown(), starts[i].shown) << "start " << i + 1;
    }
}

TEST_F(InAdTest, ThePanelClosesWithItsButtonOrTheBackKey) {
    // A stored 1 makes the coming start one of those that show the panel.
    PreferenceStore::SetInt("InAd", 1);
    StartScene().CloseAd();
    EXPECT_FALSE(PanelShown());

    PreferenceStore::SetInt("InAd", 1);
    StartScene();
    ASSERT_TRUE(PanelShown());
    Tap("escape");
    EXPECT_FALSE(PanelShown());
}

TEST_F(InAdTest, OpenUrlOpensTheOtherGamesStorePage) {
    StartScene();
    LogCapture log;
    // Reaches the method by its name, so the test also fails if the object stops answering to that
    // name.
    scene().Find("InAd")->SendMessage("OpenUrl");
    ASSERT_FALSE(Settings().otherGamePackage.empty());
    // The application runs headless here, so an opened link turns up in the log.
    EXPECT_TRUE(log.Contains("market://details?id=" + Settings().otherGamePackage));
}

class RateScriptTest : public AdvertsTest {
protected:
    // Plays one start of a scene with the rating prompt. The prompt is created active, so a start
    // that should hide it has to switch it off.
    mudtruck::RateScript& StartScene() {
        ClearScene();
        GameObject& prompt = scene().CreateObject("RatePrompt");
        auto& script = Make<mudtruck::RateScript>("Rate");
        script.rater = prompt;
        engine.Frame(kFrame);
        return script;
    }
    bool PromptShown() {
        // Looks the script up anew, because each StartScene destroys the one before.
        return scene().FindObjectOfType<mudtruck::RateScript>()->rater->activeSelf();
    }
};

TEST_F(RateScriptTest, NeverAndRateHideThePromptForGoodAndLaterOnlyOnce) {
    struct Case {
        const char* button;
        bool opensStore;
        bool shownLater;
    };
    const Case cases[] = {{"never", false, false}, {"rate", true, false}, {"later", false, true}};
    const std::string storeLink = "market://details?id=" + Settings().gamePackage;
    for (const Case& c : cases) {
        // Forgets the answer given in the previous case, which could otherwise keep the prompt
        // hidden from the first start on.
        PreferenceStore::DeleteAll();
        StartScene();
        ASSERT_TRUE(PromptShown()) << c.button;
        LogCapture log;
        scene().Find("Rate")->SendMessage(c.button);
        EXPECT_FALSE(PromptShown()) << c.button;
        EXPECT_EQ(log.Contains(storeLink), c.opensStore) << c.button;
        // Two more starts on the same preferences: "never" and "rate" have to last beyond the next
        // start, while "later" brings the prompt back on both.
        for (int start = 2; start <= 3; ++start) {
            StartScene();
            EXPECT_EQ(PromptShown(), c.shownLater) << c.button << ", start " << start;
        }
    }
}

class RewardedAdsTest : public AdvertsTest {
protected:
    void SetUp() override {
        AdvertsTest::SetUp();
        skip = &scene().CreateObject("Skip");
        rewarded = &Make<mudtruck::RewardedAds>("Rewarded");
        // Set before the frame that starts the script.
        rewarded->SkipObj = skip;
        engine.Frame(kFrame);
    }
    // Lists the handler counts of the seven events, so that one comparison covers them all.
    std::vector<size_t> HandlerCounts() const {
        return {videos->loaded.handlerCount(),         videos->failedToLoad.handlerCount(),
                videos->opened.handlerCount(),         videos->started.handlerCount(),
                videos->closed.handlerCount(),         videos->rewarded.handlerCount(),
                videos->leftApplication.handlerCount()};
    }

    GameObject* skip = nullptr;
    mudtruck::RewardedAds* rewarded = nullptr;
};

TEST_F(RewardedAdsTest, ItsSevenHandlersAreAttachedAtStartAndDetachedWithIt) {
    // Round brackets make seven elements of value 1; braces would make the two elements 7 and 1.
    EXPECT_EQ(HandlerCounts(), std::vector<size_t>(7, 1));
    // The service outlives the component, so a handler left attached would be called on an object
    // that is gone.
    scene().Destroy(rewarded->gameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(HandlerCounts(), std::vector<size_t>(7, 0));
}

TEST_F(RewardedAdsTest, ReadyFollowsTheVideoAndAClosedVideoLoadsTheNext) {
    using Video = platform::RewardedVideoService;
    struct Step {
        const char* name;
        // A pointer to a member, so the table can name an event without having a service; it is
        // joined with the recording service when raised.
        Video::Event<platform::AdEventArgs> Video::*event;
        bool ready;
    };
    // Loaded is raised again before opened, started and left, so every row starts from a ready
    // video. That shows opened and started clearing the flag, and left keeping it. Closed then
    // clears it too.
    const Step steps[] = {
        {"loaded", &Video::loaded, true},  {"opened", &Video::opened, false},
        {"loaded", &Video::loaded, true},  {"started", &Video::started, false},
        {"loaded", &Video::loaded, true},  {"left", &Video::leftApplication, true},
        {"closed", &Video::closed, false},
    };
    for (const Step& step : steps) {
        (videos->*step.event).Raise(*videos, {});
        EXPECT_EQ(rewarded->Ready, step.ready) << step.name;
    }
    EXPECT_EQ(videos->loads.size(), 1u) << "only the closed video asks for the next";
}

TEST_F(RewardedAdsTest, TheFirstRequestAlsoShowsLaterOnesOnlyLoad) {
    scene().Find("Rewarded")->SendMessage("RequestRewardBasedVideo");
    rewarded->RequestRewardBasedVideo();
    ASSERT_EQ(videos->loads.size(), 2u);
    // Two requests but one show: the second only loads.
    EXPECT_EQ(videos->shows, 1);
    for (const auto& load : videos->loads) {
        EXPECT_EQ(load.request.testDevices, std::vector<std::string>{Settings().testDevice});
        EXPECT_EQ(load.adUnitId, Settings().rewardedAdUnit);
    }
    EXPECT_FALSE(Settings().testDevice.empty());
    EXPECT_FALSE(Settings().rewardedAdUnit.empty());
}

TEST_F(RewardedAdsTest, ShowIntersHidesTheSkipButtonAndShowsTheVideo) {
    scene().Find("Rewarded")->SendMessage("ShowInters");
    EXPECT_FALSE(skip->activeSelf());
    // The recording service reports no loaded video, so the show is asked for without regard to
    // that.
    EXPECT_EQ(videos->shows, 1);
}

// Failures at these real times since the first; the retries (loads) asked for by then. The
// pause runs in real time, so stopped game time does not hold retries back.
TEST_F(RewardedAdsTest, FailuresAreRetriedAtMostOncePerFiveSeconds) {
    platform::Time::SetTimeScale(0.0f);
    // Created after the script has started, so the label has to be found when a failure arrives,
    // not at the start.
    GameObject& hata = scene().CreateObject("HataText");
    auto& label = hata.AddComponent<platform::Text>();
    // The failure at 0 is retried and blocks others until 5, which drops the one at 2. The one at
    // 6 is retried and blocks until 11, dropping those at 7 and 10.5. The one at 11.5 is the third
    // retry.
    const struct {
        double at;
        size_t retries;
    } failures[] = {{0.0, 1}, {2.0, 1}, {6.0, 2}, {7.0, 2}, {10.5, 2}, {11.5, 3}};
    const double start = platform::Time::realtimeSinceStartup();
    for (const auto& failure : failures) {
        // Runs up to a moment counted from the start instead of adding up the gaps, so rounding to
        // whole frames doesn't build up. The first failure needs no frames.
        Run(start + failure.at - platform::Time::realtimeSinceStartup());
        const std::string message = "no fill at " + std::to_string(failure.at);
        videos->Fail(message);
        EXPECT_EQ(videos->loads.size(), failure.retries) << "failure at " << failure.at;
        // The label follows each failure, including those that aren't retried.
        EXPECT_EQ(label.text, message);
    }
}

// No HataText object exists here, so the message has to reach the log and the retry must not
// depend on the label.
TEST_F(RewardedAdsTest, AFailureWithoutAnErrorLabelIsStillRetried) {
    LogCapture log;
    videos->Fail("no fill");
    EXPECT_EQ(videos->loads.size(), 1u);
    EXPECT_TRUE(log.Contains("rewarded video failed to load: no fill"));
}

}  // namespace
