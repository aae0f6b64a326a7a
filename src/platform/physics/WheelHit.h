#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Collider;

// A wheel's contact with the ground during the last physics step.
struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 forwardDir{0.0f};
    glm::vec3 sidewaysDir{0.0f};
    float force = 0.0f;  // suspension force, newtons
    // (v − ωR) / max(|v|, |ωR|, 0.1): negative while the wheel spins faster than the ground
    // passes, positive while it lags (braking); about ±1 at the extremes.
    float forwardSlip = 0.0f;
    // Slip angle in radians: atan2(sideways speed, max(|forward speed|, 1 m/s)).
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;
};

}  // namespace platform
