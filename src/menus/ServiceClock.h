#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace mudtruck {

// Gives an outside service a call every frame from the active scene, on the main thread, so
// its answers arrive as the game's events do. The service creates it and clears `tick`
// before it goes away; the object goes with its scene.
class ServiceClock final : public platform::Component {
    MUD_COMPONENT(ServiceClock)
public:
    std::function<void()> tick;

    void Update() override {
        if (tick) {
            tick();
        }
    }
};

}  // namespace mudtruck
