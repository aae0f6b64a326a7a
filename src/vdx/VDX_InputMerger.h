#pragma once

#include <array>
#include <cstddef>

#include "vdx/VDX_DriveInputs.h"

namespace mudtruck {

enum class VDX_InputDevice { Touch, Keyboard, Gamepad };

// Picks one device's reading each frame: the device in use keeps control while the player
// works it; when it falls idle, the first other device that is being worked takes over.
// With every device idle the last one used stays in control.
class VDX_InputMerger {
public:
    static constexpr size_t kDevices = 3;
    using Readings = std::array<VDX_DriveInputs, kDevices>;  // by VDX_InputDevice

    VDX_DriveInputs Merge(const Readings& readings);
    VDX_InputDevice inUse() const { return inUse_; }

private:
    VDX_InputDevice inUse_ = VDX_InputDevice::Touch;
};

}  // namespace mudtruck
