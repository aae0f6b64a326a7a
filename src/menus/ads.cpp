/*
 * Leaves the decision to the shared helper, so enabling without a ready advert does nothing.
 */
#include "menus/ads.h"

#include "menus/ReadyInterstitial.h"

namespace mudtruck {

void ads::OnEnable() {
    ShowReadyInterstitial();
}

}  // namespace mudtruck
