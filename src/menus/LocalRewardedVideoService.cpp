/*
 * Plays out rewarded videos against the real-time clock. LoadAd stores when to answer and with
 * what failure, Show stores when the video ends, and both make sure a clock object exists in the
 * active scene. That clock's tick calls Tick, which raises queued events first, then answers a due
 * load, then ends the video or refreshes its countdown. The state lives in the service, so a lost
 * clock or panel can be rebuilt by KeepClock without losing progress.
 */
#include "menus/LocalRewardedVideoService.h"

#include <cmath>
#include <utility>

#include "menus/AdvertPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace mudtruck {
namespace {

// Gives null both for an empty reference and for an object already destroyed, so callers need one
// check only.
template <class T>
T* Alive(const platform::Ref<T>& ref) {
    T* target = ref.get();
    return target != nullptr && !target->IsDestroyed() ? target : nullptr;
}

void Remove(platform::GameObject* object) {
    if (object != nullptr) {
        object->scene().Destroy(*object);
    }
}

// Rounds up, so 2.1 seconds left reads 3 and the text does not reach 0 while time remains.
std::string CountdownText(double secondsLeft) {
    return "Your reward in " + std::to_string(int(std::ceil(secondsLeft)));
}

}  // namespace

LocalRewardedVideoService::~LocalRewardedVideoService() {
    if (ServiceClock* clock = Alive(clock_)) {
        // The tick points at this service, so it is detached before the clock object is destroyed.
        clock->tick = nullptr;
        Remove(&clock->gameObject());
    }
    Remove(Alive(panel_));
}

void LocalRewardedVideoService::Start(const std::string& applicationId) {
    started_ = true;
    platform::Log::Info("rewarded videos started for application '" + applicationId + "'");
}

void LocalRewardedVideoService::LoadAd(const platform::AdRequest&, const std::string& adUnitId) {
    // The outcome is fixed at the time of the call. A service not started outranks an empty advert
    // unit, and both outrank the message set by FailLoadsWith.
    std::string failure = failure_;
    if (!started_) {
        failure = "the rewarded-video service was not started";
    } else if (adUnitId.empty()) {
        failure = "no advert unit is set";
    }
    // A second call replaces a load still waiting, so only the newer one is answered.
    load_ = PendingLoad{platform::Time::realtimeSinceStartup() + kLoadSeconds, std::move(failure)};
    KeepClock();
}

void LocalRewardedVideoService::Show() {
    if (loaded_ && !isPlaying()) {
        loaded_ = false;
        // Queued for the next tick, so listeners do not run inside the caller's Show.
        due_.push_back([this] { opened.Raise(*this, {}); });
        due_.push_back([this] { started.Raise(*this, {}); });
        videoEndsAt_ = platform::Time::realtimeSinceStartup() + kVideoSeconds;
    }
    KeepClock();
}

void LocalRewardedVideoService::Tick() {
    const double now = platform::Time::realtimeSinceStartup();
    // The queue is emptied before the calls, so an event that a listener queues waits for the next
    // tick instead of changing the list being walked.
    for (const auto& raise : std::exchange(due_, {})) {
        raise();
    }
    if (load_ && now >= load_->answerAt) {
        AnswerLoad();
    }
    if (videoEndsAt_ && now >= *videoEndsAt_) {
        EndVideo();
    } else if (platform::GameObject* panel = Alive(panel_); panel && videoEndsAt_) {
        AdvertPanel::Caption(*panel).text = CountdownText(*videoEndsAt_ - now);
    }
}

void LocalRewardedVideoService::AnswerLoad() {
    // The pending load is taken out before the events, so a listener may call LoadAd again without
    // its new load being wiped.
    const std::string failure = std::exchange(load_, std::nullopt)->failure;
    if (failure.empty()) {
        loaded_ = true;
        loaded.Raise(*this, {});
    } else {
        failedToLoad.Raise(*this, {failure});
    }
}

void LocalRewardedVideoService::EndVideo() {
    // Cleared first, so isPlaying is already false when the closed and rewarded listeners run.
    videoEndsAt_.reset();
    Remove(Alive(panel_));
    closed.Raise(*this, {});
    rewarded.Raise(*this, {kRewardType, kRewardAmount});
}

void LocalRewardedVideoService::KeepClock() {
    platform::Scene& scene = platform::SceneManager::ActiveScene();
    if (!Alive(clock_)) {
        auto& clock = scene.CreateObject("Rewarded Video Clock").AddComponent<ServiceClock>();
        clock.tick = [this] { Tick(); };
        clock_ = clock;
    }
    if (videoEndsAt_ && !Alive(panel_)) {
        const double left = *videoEndsAt_ - platform::Time::realtimeSinceStartup();
        panel_ = AdvertPanel::Create(scene, kPanelName, CountdownText(left));
    }
}

}  // namespace mudtruck
