#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The full-screen advert service the game talks to. The engine holds one; until the game
// installs another, a service that never has an advert ready stands in.
class InterstitialService {
public:
    enum class AdKind { RewardedVideo, Interstitial, OfferWall, Banner };

    virtual ~InterstitialService() = default;
    virtual void Start(const std::string& applicationKey, const std::vector<AdKind>& kinds) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void HideBanner() = 0;

    static InterstitialService& Instance();
    static void Install(std::unique_ptr<InterstitialService> service);
    // Back to the stand-in (tests).
    static void Reset();
};

}  // namespace platform
