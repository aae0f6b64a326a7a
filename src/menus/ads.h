#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// Shows a ready interstitial advert every time its object becomes active.
class ads : public platform::Component {
    MUD_COMPONENT(ads)
public:
    void OnEnable() override;
};

}  // namespace mudtruck
