#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// The flight over a stage at its start: the object's own camera, flown by the `CamCast` beside
// it, shows the road until the path is flown or the player presses a key, clicks or touches
// the screen; then the object goes and the chase camera's picture is the one on screen.
class StageFlyOver : public platform::Component {
    MUD_COMPONENT(StageFlyOver)
public:
    void Update() override;

    static bool SkipPressed();
};

}  // namespace mudtruck
