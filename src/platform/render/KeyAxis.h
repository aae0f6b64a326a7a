#pragma once

namespace platform {

// A keyboard axis that moves like a stick: towards the pressed direction and back to rest
// at `kSpeed` units per second, jumping through zero when the direction reverses.
class KeyAxis {
public:
    static constexpr float kSpeed = 3.0f;

    // `target` is -1, 0 or 1 from the keys held; returns the new value.
    float Update(float target, float seconds);
    float value() const { return value_; }

private:
    float value_ = 0.0f;
};

}  // namespace platform
