/*
 * Turns contact speeds into slip values, finite even for a standing wheel.
 */
#include "platform/physics/WheelSlip.h"

#include <algorithm>
#include <cmath>

namespace platform {

float ForwardSlip(float forwardSpeed, float rimSpeed) {
    // Opposed speeds exceed 1: 5 and −5 give 10 / 5 = 2.
    const float scale = std::max({std::abs(forwardSpeed), std::abs(rimSpeed), 0.1f});
    return (forwardSpeed - rimSpeed) / scale;
}

float SidewaysSlip(float sidewaysSpeed, float forwardSpeed) {
    return std::atan2(sidewaysSpeed, std::max(std::abs(forwardSpeed), 1.0f));
}

}  // namespace platform
