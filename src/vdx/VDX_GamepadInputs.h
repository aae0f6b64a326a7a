#pragma once

#include "vdx/VDX_DriveInputs.h"

namespace mudtruck {

// The driving controls on a game controller: the window back-end feeds the left stick and
// the triggers into the "Horizontal" and "Vertical" axes; A holds the handbrake, X boosts.
class VDX_GamepadInputs {
public:
    static constexpr const char* kHandbrakeButton = "joystick button 0";
    static constexpr const char* kBoostButton = "joystick button 2";

    static VDX_DriveInputs Read();
};

}  // namespace mudtruck
