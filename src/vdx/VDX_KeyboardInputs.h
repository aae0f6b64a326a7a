#pragma once

#include <string_view>

#include "platform/render/KeyAxis.h"
#include "vdx/VDX_DriveInputs.h"

namespace mudtruck {

// The driving controls on the keyboard: arrows or WASD for throttle, brake and steering
// (eased in and out like a stick), the handbrake and boost keys of the settings asset.
class VDX_KeyboardInputs {
public:
    VDX_DriveInputs Read(std::string_view handbrakeKey, std::string_view boostKey, float seconds);

private:
    platform::KeyAxis horizontal_;
    platform::KeyAxis vertical_;
};

}  // namespace mudtruck
