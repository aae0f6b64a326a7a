#pragma once

namespace platform {

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // continuous, in newtons (newton-metres), over the next step
    Acceleration,    // continuous, ignoring mass (inertia)
    Impulse,         // instant, in newton-seconds
    VelocityChange,  // instant, ignoring mass (inertia)
};

}  // namespace platform
