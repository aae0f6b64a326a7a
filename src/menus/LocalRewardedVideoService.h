#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menus/ServiceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/RewardedVideoService.h"

namespace mudtruck {

// The game's own rewarded-video service. A load answers a moment (real time) later; showing
// the loaded video raises opened and started, puts up a countdown panel and, when the
// countdown is over, raises closed and rewarded. Events are raised from a clock object in the
// active scene; work left when that scene goes resumes at the next call to the service.
class LocalRewardedVideoService final : public platform::RewardedVideoService {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kVideoSeconds = 3.0;
    static constexpr const char* kPanelName = "Rewarded Video";
    static constexpr const char* kRewardType = "cooling";
    static constexpr double kRewardAmount = 1.0;

    ~LocalRewardedVideoService() override;

    void Start(const std::string& applicationId) override;
    void LoadAd(const platform::AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    // Every later load fails with `message`; an empty message lets loads succeed again.
    void FailLoadsWith(std::string message) { failure_ = std::move(message); }
    bool isPlaying() const { return videoEndsAt_.has_value(); }

private:
    struct PendingLoad {
        double answerAt;
        std::string failure;
    };

    void Tick();
    void AnswerLoad();
    void EndVideo();
    void KeepClock();

    bool started_ = false;
    std::string failure_;
    std::optional<PendingLoad> load_;
    bool loaded_ = false;
    std::optional<double> videoEndsAt_;
    std::vector<std::function<void()>> due_;
    platform::Ref<ServiceClock> clock_;
    platform::Ref<platform::GameObject> panel_;
};

}  // namespace mudtruck
