#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/RewardedVideoService.h"

namespace mudtruck {

// The rewarded video of the heads-up display: watching it to the end cools the truck's
// engine fully. A failed load is retried, at most once per 5 s of real time.
class RewardedAds : public platform::Component {
    MUD_COMPONENT(RewardedAds)
public:
    static constexpr float kRetryPause = 5.0f;

    void Visit(platform::FieldVisitor& v) override;
    // Takes the service and attaches the handlers before anything can ask for a video.
    void Awake() override;
    void OnDestroy() override;

    void RequestRewardBasedVideo();
    void ShowInters();

    void HandleRewardBasedVideoLoaded(platform::RewardedVideoService& sender,
                                      const platform::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(platform::RewardedVideoService& sender,
                                            const platform::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(platform::RewardedVideoService& sender,
                                      const platform::AdEventArgs& args);
    void HandleRewardBasedVideoStarted(platform::RewardedVideoService& sender,
                                       const platform::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(platform::RewardedVideoService& sender,
                                      const platform::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(platform::RewardedVideoService& sender,
                                        const platform::Reward& args);
    void HandleRewardBasedVideoLeftApplication(platform::RewardedVideoService& sender,
                                               const platform::AdEventArgs& args);

private:
    platform::RewardedVideoService* rewardBasedVideo = nullptr;
    bool ShowOnce = false;

public:
    bool Ready = false;
    platform::Ref<platform::GameObject> SkipObj;

private:
    bool tryOnce = false;

    struct Tokens {
        platform::RewardedVideoService::Event<platform::AdEventArgs>::Token loaded, opened, started,
            closed, leftApplication;
        platform::RewardedVideoService::Event<platform::AdFailedToLoadEventArgs>::Token failed;
        platform::RewardedVideoService::Event<platform::Reward>::Token rewarded;
    };

    void AttachHandlers();
    platform::Routine ClearTryOnce();

    Tokens tokens_{};
};

}  // namespace mudtruck
