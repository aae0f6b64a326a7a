#pragma once

namespace mudtruck {

// Shows the interstitial advert if the service has one ready and at once asks for the next;
// does nothing otherwise. The game keeps no counters or limits of its own.
void ShowReadyInterstitial();

}  // namespace mudtruck
