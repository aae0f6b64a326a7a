/*
 * Hands the configured application id to the shared rewarded-video service once, at scene start.
 */
#include "menus/InitializeAds.h"

#include "menus/ServiceSettings.h"
#include "platform/services/RewardedVideoService.h"

namespace mudtruck {

void InıtializeAds::Start() {
    platform::RewardedVideoService::Instance().Start(ServiceSettings::Current().applicationId);
}

}  // namespace mudtruck
