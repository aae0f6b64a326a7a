/*
 * Installs the three local services when constructed and resets them in the opposite order when
 * destroyed, handing ownership of each to its platform interface.
 */
#include "menus/LocalServices.h"

#include <memory>

#include "menus/LocalAppServices.h"
#include "menus/LocalInterstitialService.h"
#include "menus/LocalRewardedVideoService.h"

namespace mudtruck {

LocalServices::LocalServices() {
    platform::InterstitialService::Install(std::make_unique<LocalInterstitialService>());
    platform::RewardedVideoService::Install(std::make_unique<LocalRewardedVideoService>());
    platform::AppServices::Install(std::make_unique<LocalAppServices>());
}

LocalServices::~LocalServices() {
    // Destroying LocalAppServices joins its workers, so this can block until running answers
    // finish.
    platform::AppServices::Reset();
    platform::RewardedVideoService::Reset();
    platform::InterstitialService::Reset();
}

}  // namespace mudtruck
