#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/InterstitialService.h"

namespace mudtruck {

// The game's own interstitial service: an advert is ready a moment (real time) after a load,
// and showing it puts up a full-screen panel over everything, closed by its close button or
// the back key. Game time and sound stop while it is up. A panel lost with its scene comes back at
// the next call to the service.
class LocalInterstitialService final : public platform::InterstitialService {
public:
    static constexpr double kReadySeconds = 1.0;
    static constexpr const char* kPanelName = "Interstitial Advert";

    ~LocalInterstitialService() override;

    void Start(const std::string& applicationKey, const std::vector<AdKind>& kinds) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    // This service shows no banner.
    void HideBanner() override;

    bool isShowing() const { return showing_; }
    // The panel's close button.
    void Close();

private:
    void KeepPanelUp();

    bool started_ = false;
    std::optional<double> readyAt_;
    bool showing_ = false;
    platform::Ref<platform::GameObject> panel_;
};

}  // namespace mudtruck
