#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// Detaches the player's truck from whatever it was placed under, so it moves on its own.
class CarFreer : public platform::Component {
    MUD_COMPONENT(CarFreer)
public:
    void Start() override;
};

}  // namespace mudtruck
