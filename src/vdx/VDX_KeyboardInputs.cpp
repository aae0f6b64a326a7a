/*
 * Turns held keys into one reading. Each pair of opposite directions gives a target of -1, 0 or 1,
 * which goes with the frame time through an axis member kept between calls; the vertical result is
 * then split by sign into gas and brake.
 */
#include "vdx/VDX_KeyboardInputs.h"

#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"

namespace mudtruck {

namespace {

// Either key counts once, so holding both gives 1, not 2, and opposite directions held together
// cancel to 0.
float Held(std::string_view key, std::string_view alternative) {
    return float(platform::Input::GetKey(key) || platform::Input::GetKey(alternative));
}

}  // namespace

VDX_DriveInputs VDX_KeyboardInputs::Read(std::string_view handbrakeKey, std::string_view boostKey,
                                         float seconds) {
    const float steer = horizontal_.Update(Held("right", "d") - Held("left", "a"), seconds);
    const float throttle = vertical_.Update(Held("up", "w") - Held("down", "s"), seconds);
    VDX_DriveInputs inputs;
    inputs.gas = platform::Clamp01(throttle);
    inputs.brake = platform::Clamp01(-throttle);
    inputs.steer = steer;
    inputs.handbrake = float(platform::Input::GetKey(handbrakeKey));
    inputs.boost = platform::Input::GetKey(boostKey) ? VDX_DriveInputs::kMaxBoost : 1.0f;
    return inputs;
}

}  // namespace mudtruck
