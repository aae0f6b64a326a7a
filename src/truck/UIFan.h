#pragma once

#include "platform/Component.h"

namespace mudtruck {

// Spins the dashboard's fan icon about the screen axis while it is shown.
class UIFan : public platform::Component {
    MUD_COMPONENT(UIFan)
public:
    static constexpr float kDegreesPerSecond = 180.0f;

    void Update() override;
};

}  // namespace mudtruck
