#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// Starts the rewarded-video service when its scene starts.
class InıtializeAds : public platform::Component {
    MUD_COMPONENT(InıtializeAds)
public:
    void Start() override;
};

}  // namespace mudtruck
