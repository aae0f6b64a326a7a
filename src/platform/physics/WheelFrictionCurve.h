#pragma once

#include "platform/scene/Fields.h"

namespace platform {

// Tyre grip against slip: a spline from (0, 0) rising to (extremumSlip, extremumValue) with a
// flat top, then easing to (asymptoteSlip, asymptoteValue) and flat beyond. The value is force
// per unit of wheel load, scaled by `stiffness`.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip for a slip of either sign (the curve is symmetric), stiffness included.
    float Evaluate(float slip) const;
    // The largest grip the curve reaches, stiffness included.
    float Peak() const;

    void Visit(FieldVisitor& v) {
        FIELDS(v, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness);
    }
};

}  // namespace platform
