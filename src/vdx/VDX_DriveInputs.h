#pragma once

namespace mudtruck {

// One reading of the driving controls, the same from every input device.
struct VDX_DriveInputs {
    // Smaller movements than this count as a control at rest (sensor noise, stick drift).
    static constexpr float kRest = 0.01f;
    static constexpr float kMaxBoost = 2.5f;

    float gas = 0.0f;        // 0..1
    float brake = 0.0f;      // 0..1
    float steer = 0.0f;      // -1 (left) .. 1 (right)
    float handbrake = 0.0f;  // 0..1
    float boost = 1.0f;      // 1 (none) .. 2.5

    // Every control at rest: the player is not using this device.
    bool Idle() const;
};

}  // namespace mudtruck
