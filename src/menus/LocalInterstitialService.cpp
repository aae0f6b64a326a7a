/*
 * Simulates interstitial adverts with one ready time and one showing flag. LoadInterstitial sets
 * the time, IsInterstitialReady compares it with the real-time clock, and ShowInterstitial uses it
 * up and raises the flag. The flag, not the panel, decides whether an advert is up: these calls
 * and HideBanner go through KeepPanelUp, which builds a panel whenever the flag has none alive.
 */
#include "menus/LocalInterstitialService.h"

#include "menus/AdvertPanel.h"
#include "menus/ServiceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace mudtruck {

// The panel's button and tick callbacks hold a pointer to this service, so the panel goes with it.
LocalInterstitialService::~LocalInterstitialService() {
    if (platform::GameObject* panel = panel_.get()) {
        panel->scene().Destroy(*panel);
    }
}

void LocalInterstitialService::Start(const std::string& applicationKey,
                                     const std::vector<AdKind>& kinds) {
    started_ = true;
    platform::Log::Info("interstitial adverts started for key '" + applicationKey + "' with " +
                        std::to_string(kinds.size()) + " advert kinds");
}

void LocalInterstitialService::LoadInterstitial() {
    KeepPanelUp();
    // A pending or ready advert keeps its time: loads at 10.0 and 10.5 seconds are both ready at
    // 11.0.
    if (started_ && !readyAt_) {
        readyAt_ = platform::Time::realtimeSinceStartup() + kReadySeconds;
    }
}

bool LocalInterstitialService::IsInterstitialReady() {
    KeepPanelUp();
    return !showing_ && readyAt_ && platform::Time::realtimeSinceStartup() >= *readyAt_;
}

void LocalInterstitialService::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        return;
    }
    readyAt_.reset();
    showing_ = true;
    KeepPanelUp();
}

void LocalInterstitialService::HideBanner() {
    KeepPanelUp();
}

void LocalInterstitialService::Close() {
    // With the flag cleared, KeepPanelUp will not put the panel back.
    showing_ = false;
    if (platform::GameObject* panel = panel_.get()) {
        panel->scene().Destroy(*panel);
    }
    panel_ = nullptr;
}

void LocalInterstitialService::KeepPanelUp() {
    if (!showing_ || (panel_ && !panel_->IsDestroyed())) {
        return;
    }
    platform::GameObject& panel =
        AdvertPanel::Create(platform::SceneManager::ActiveScene(), kPanelName, "Advert");
    AdvertPanel::AddCloseButton(panel).onClick.AddListener([this] { Close(); });
    // The phone's back button closes it too.
    panel.AddComponent<ServiceClock>().tick = [this] {
        if (platform::Input::GetKeyDown("escape")) {
            Close();
        }
    };
    panel_ = panel;
}

}  // namespace mudtruck
