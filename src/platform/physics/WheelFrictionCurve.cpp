#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Rises from 0 with slope 1.5 and arrives at 1 with slope 0.
float Rise(float t) {
    return 0.5f * t * (3.0f - t * t);
}

// Smooth step: slope 0 at both ends.
float Ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::abs(slip);
    float value = asymptoteValue;
    if (s < extremumSlip) {
        value = extremumValue * Rise(s / extremumSlip);
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * Ease(t);
    }
    return value * stiffness;
}

float WheelFrictionCurve::Peak() const {
    return std::max(extremumValue, asymptoteValue) * stiffness;
}

}  // namespace platform
