/*
 * Keeps one interstitial service behind a static pointer that is never null, with a do-nothing
 * service filling in whenever none is installed.
 */
#include "platform/services/InterstitialService.h"

namespace platform {
namespace {

class NoInterstitials final : public InterstitialService {
public:
    void Start(const std::string&, const std::vector<AdKind>&) override {}
    void LoadInterstitial() override {}
    // Stays false even after LoadInterstitial, so callers must not wait for it to turn true.
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void HideBanner() override {}
};

std::unique_ptr<InterstitialService>& Current() {
    static std::unique_ptr<InterstitialService> service = std::make_unique<NoInterstitials>();
    return service;
}

}  // namespace

InterstitialService& InterstitialService::Instance() {
    return *Current();
}

// Destroys the previous service; fetch Instance again afterwards.
void InterstitialService::Install(std::unique_ptr<InterstitialService> service) {
    Current() = service ? std::move(service) : std::make_unique<NoInterstitials>();
}

void InterstitialService::Reset() {
    Install(nullptr);
}

}  // namespace platform
