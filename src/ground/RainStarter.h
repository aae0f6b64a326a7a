#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// A rain volume: while the player's truck is inside, rain runs down the screen (the `Water`
// flag of the WaterEffectEngine on the object named "Canvas").
//
// Volumes may overlap. The rain stays on until the truck has left every volume it entered:
// leaving one volume while still inside another keeps it running.
class RainStarter : public platform::Component {
    MUD_COMPONENT(RainStarter)
public:
    // The truck is inside this volume and this volume switched the rain on.
    bool once = false;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void SetRain(bool on);
    bool InsideAnother() const;
};

}  // namespace mudtruck
