/*
 * Takes a fresh reading from the input axes and buttons and keeps no state between calls. The
 * vertical axis is split by sign: -0.4 gives gas 0 and brake 0.4, so the two are not pressed
 * together.
 */
#include "vdx/VDX_GamepadInputs.h"

#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"

namespace mudtruck {

VDX_DriveInputs VDX_GamepadInputs::Read() {
    const float throttle = platform::Input::GetAxis("Vertical");
    VDX_DriveInputs inputs;
    inputs.gas = platform::Clamp01(throttle);
    inputs.brake = platform::Clamp01(-throttle);
    inputs.steer = platform::Clamp(platform::Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    inputs.handbrake = float(platform::Input::GetKey(kHandbrakeButton));
    inputs.boost = platform::Input::GetKey(kBoostButton) ? VDX_DriveInputs::kMaxBoost : 1.0f;
    return inputs;
}

}  // namespace mudtruck
