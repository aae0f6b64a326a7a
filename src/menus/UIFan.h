#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// A spinning icon: half a turn per second about its own z axis, in game time.
class UIFan : public platform::Component {
    MUD_COMPONENT(UIFan)
public:
    static constexpr float kDegreesPerSecond = 180.0f;

    void Update() override;
};

}  // namespace mudtruck
