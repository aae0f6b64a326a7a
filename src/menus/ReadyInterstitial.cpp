/*
 * Requests a new advert only after showing one, so the first load has to be asked for elsewhere.
 */
#include "menus/ReadyInterstitial.h"

#include "platform/services/InterstitialService.h"

namespace mudtruck {

void ShowReadyInterstitial() {
    platform::InterstitialService& service = platform::InterstitialService::Instance();
    if (service.IsInterstitialReady()) {
        service.ShowInterstitial();
        service.LoadInterstitial();
    }
}

}  // namespace mudtruck
