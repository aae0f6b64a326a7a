/*
 * Looks for another device only when the current one is idle, scanning in enum order: if keyboard
 * and gamepad wake together, the keyboard wins.
 */
#include "vdx/VDX_InputMerger.h"

namespace mudtruck {

VDX_DriveInputs VDX_InputMerger::Merge(const Readings& readings) {
    if (readings[size_t(inUse_)].Idle()) {
        for (size_t device = 0; device < kDevices; ++device) {
            if (!readings[device].Idle()) {
                inUse_ = VDX_InputDevice(device);
                break;
            }
        }
    }
    return readings[size_t(inUse_)];
}

}  // namespace mudtruck
