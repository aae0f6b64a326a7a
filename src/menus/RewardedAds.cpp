/*
 * Drives the rewarded video through the shared service's events. Awake stores the service and
 * subscribes before it registers the two messages, so a request arriving as a message finds both
 * in place. Loads then chain: closing a video requests the next one, and a failure requests again
 * unless the retry pause is running. Heat is reset from the reward event alone, so a video closed
 * without a reward leaves the engine as it was.
 */
#include "menus/RewardedAds.h"

#include <string>

#include "menus/ServiceSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

using platform::AdEventArgs;
using platform::RewardedVideoService;

void RewardedAds::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Ready, SkipObj);
}

void RewardedAds::Awake() {
    rewardBasedVideo = &RewardedVideoService::Instance();
    AttachHandlers();
    OnMessage("RequestRewardBasedVideo",
              [this](const platform::MessageArg&) { RequestRewardBasedVideo(); });
    OnMessage("ShowInters", [this](const platform::MessageArg&) { ShowInters(); });
}

// Each handler captures this, so every token is kept for OnDestroy to detach exactly what was
// added here.
void RewardedAds::AttachHandlers() {
    RewardedVideoService& video = *rewardBasedVideo;
    tokens_.loaded = video.loaded.Add(
        [this](auto& sender, const auto& args) { HandleRewardBasedVideoLoaded(sender, args); });
    tokens_.failed = video.failedToLoad.Add([this](auto& sender, const auto& args) {
        HandleRewardBasedVideoFailedToLoad(sender, args);
    });
    tokens_.opened = video.opened.Add(
        [this](auto& sender, const auto& args) { HandleRewardBasedVideoOpened(sender, args); });
    tokens_.started = video.started.Add(
        [this](auto& sender, const auto& args) { HandleRewardBasedVideoStarted(sender, args); });
    tokens_.closed = video.closed.Add(
        [this](auto& sender, const auto& args) { HandleRewardBasedVideoClosed(sender, args); });
    tokens_.rewarded = video.rewarded.Add(
        [this](auto& sender, const auto& args) { HandleRewardBasedVideoRewarded(sender, args); });
    tokens_.leftApplication = video.leftApplication.Add([this](auto& sender, const auto& args) {
        HandleRewardBasedVideoLeftApplication(sender, args);
    });
}

// The handlers must leave a service that outlives this component, or its next event would call
// into a destroyed object. If Awake never ran, the pointer is still null and the test below
// returns.
void RewardedAds::OnDestroy() {
    // A service replaced since (tests) took its handlers with it.
    if (rewardBasedVideo != &RewardedVideoService::Instance()) {
        return;
    }
    RewardedVideoService& video = *rewardBasedVideo;
    video.loaded.Remove(tokens_.loaded);
    video.failedToLoad.Remove(tokens_.failed);
    video.opened.Remove(tokens_.opened);
    video.started.Remove(tokens_.started);
    video.closed.Remove(tokens_.closed);
    video.rewarded.Remove(tokens_.rewarded);
    video.leftApplication.Remove(tokens_.leftApplication);
}

void RewardedAds::RequestRewardBasedVideo() {
    const ServiceSettings& settings = ServiceSettings::Current();
    rewardBasedVideo->LoadAd(RewardedVideoService::BuildRequest(settings.testDevice),
                             settings.rewardedAdUnit);
    // The first request of this component also shows the video; later ones, such as those after a
    // close or a failure, only load.
    if (!ShowOnce) {
        ShowOnce = true;
        rewardBasedVideo->Show();
    }
}

void RewardedAds::ShowInters() {
    // The reference may be unset in the scene; the video is shown either way.
    if (SkipObj) {
        SkipObj->SetActive(false);
    }
    rewardBasedVideo->Show();
}

// Ready follows the service's events: true on loaded, false on opened, started or closed. A failed
// load leaves it unchanged.
void RewardedAds::HandleRewardBasedVideoLoaded(RewardedVideoService&, const AdEventArgs&) {
    Ready = true;
}

void RewardedAds::HandleRewardBasedVideoFailedToLoad(
    RewardedVideoService&, const platform::AdFailedToLoadEventArgs& args) {
    platform::Log::Error("rewarded video failed to load: " + args.message);
    // The on-screen message is optional: without an object of this name, or without a text on it,
    // the failure is only logged.
    if (platform::GameObject* hata = gameObject().scene().Find("HataText")) {
        if (auto* label = hata->GetComponent<platform::Text>()) {
            label->text = args.message;
        }
    }
    // A failure at 0 s retries and starts the pause; another at 3 s is only reported, and one at 6
    // s may retry again.
    if (!tryOnce) {
        RequestRewardBasedVideo();
        tryOnce = true;
        StartRoutine(ClearTryOnce(), "ClearTryOnce");
    }
}

platform::Routine RewardedAds::ClearTryOnce() {
    // Waiting in real time lets the pause end even while game time stands still. Its end only
    // permits another retry and requests nothing itself.
    co_await platform::WaitForSecondsRealtime{kRetryPause};
    tryOnce = false;
}

void RewardedAds::HandleRewardBasedVideoOpened(RewardedVideoService&, const AdEventArgs&) {
    Ready = false;
}

void RewardedAds::HandleRewardBasedVideoStarted(RewardedVideoService&, const AdEventArgs&) {
    Ready = false;
}

// A video is used up once shown, so the next is requested here to be loaded before the player asks
// again.
void RewardedAds::HandleRewardBasedVideoClosed(RewardedVideoService&, const AdEventArgs&) {
    Ready = false;
    RequestRewardBasedVideo();
}

void RewardedAds::HandleRewardBasedVideoRewarded(RewardedVideoService&, const platform::Reward&) {
    platform::GameObject* truck = gameObject().scene().FindWithTag("Player");
    // The truck is looked up at reward time, so no pointer to it is held across scene changes;
    // with no tagged object or no controller, nothing happens.
    if (auto* car = truck != nullptr ? truck->GetComponent<VDX_CarControllerV3>() : nullptr) {
        car->EngineHeat = 0.0f;
    }
}

void RewardedAds::HandleRewardBasedVideoLeftApplication(RewardedVideoService&, const AdEventArgs&) {
    platform::Log::Info("rewarded video: the player left the game from the advert");
}

}  // namespace mudtruck
