#pragma once

namespace platform {

// (v − ωR) / max(|v|, |ωR|, 0.1): negative while driving faster than the ground passes,
// positive while braking, ±1 for a locked or a free-spinning wheel.
float ForwardSlip(float forwardSpeed, float rimSpeed);
// The slip angle in radians, atan2(vs, max(|vf|, 1 m/s)).
float SidewaysSlip(float sidewaysSpeed, float forwardSpeed);

}  // namespace platform
