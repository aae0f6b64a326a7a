#include "platform/services/RewardedVideoService.h"

#include <utility>

namespace platform {
namespace {

class NoRewardedVideos final : public RewardedVideoService {
public:
    void Start(const std::string&) override {}
    void LoadAd(const AdRequest&, const std::string&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

std::unique_ptr<RewardedVideoService>& Current() {
    static std::unique_ptr<RewardedVideoService> service = std::make_unique<NoRewardedVideos>();
    return service;
}

}  // namespace

// The inner braces make the device list, so the request holds exactly one entry, the given id.
AdRequest RewardedVideoService::BuildRequest(std::string testDevice) {
    return AdRequest{{std::move(testDevice)}};
}

RewardedVideoService& RewardedVideoService::Instance() {
    return *Current();
}

// The old service is destroyed together with its events and the handlers added to them, so
// handlers must be added again on the new one.
void RewardedVideoService::Install(std::unique_ptr<RewardedVideoService> service) {
    Current() = service ? std::move(service) : std::make_unique<NoRewardedVideos>();
}

void RewardedVideoService::Reset() {
    Install(nullptr);
}

}  // namespace platform
