/*
 * Starts two services and leaves the scene on the first Update. Start runs before Update, so both
 * services have been asked to start by the time the menu scene is requested. The dependency check
 * reports later to a free function that holds no pointer to this component, which may no longer
 * exist by then.
 */
#include "menus/DownloadObbExample.h"

#include <string>

#include "menus/ServiceSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/services/InterstitialService.h"

namespace mudtruck {
namespace {

using platform::AppServices;
using platform::InterstitialService;

// May run on the library's worker thread after the start scene is gone: it touches only the
// library and the log.
void OnDependencies(AppServices& library, AppServices::DependencyStatus status) {
    // The default app is created only on this status; any other one is logged and the game carries
    // on without it.
    if (status == AppServices::DependencyStatus::Available) {
        library.CreateDefaultApp();
    } else {
        platform::Log::Error("Could not resolve all app-services dependencies: " +
                             std::string(AppServices::StatusName(status)));
    }
}

}  // namespace

void DownloadObbExample::Visit(platform::FieldVisitor& v) {
    FIELDS(v, myt, leyn);
}

void DownloadObbExample::Start() {
    InterstitialService& interstitials = InterstitialService::Instance();
    interstitials.Start(
        ServiceSettings::Current().applicationKey,
        {InterstitialService::AdKind::RewardedVideo, InterstitialService::AdKind::Interstitial,
         InterstitialService::AdKind::OfferWall, InterstitialService::AdKind::Banner});
    // Comes after the service's Start call, which hands over the key and the ad kinds.
    interstitials.LoadInterstitial();
    AppServices::Instance().CheckAndFixDependenciesAsync(OnDependencies);
}

void DownloadObbExample::Update() {
    platform::SceneManager::LoadScene(kMainMenu);
}

}  // namespace mudtruck
