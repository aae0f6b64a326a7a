#include "menus/InitializeAds.h"

#include "menus/ServiceSettings.h"
#include "platform/RewardedVideoService.h"

namespace mudtruck {

void InıtializeAds::Start() {
    platform::RewardedVideoService::Instance().Start(ServiceSettings::Current().applicationId);
}

}  // namespace mudtruck
