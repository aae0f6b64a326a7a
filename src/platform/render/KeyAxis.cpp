/*
 * Eases a stored value towards the target by at most kSpeed * seconds per call, so holding a key
 * for 0.1 s reaches 0.3.
 */
#include "platform/render/KeyAxis.h"

#include "platform/core/MathUtil.h"

namespace platform {

float KeyAxis::Update(float target, float seconds) {
    if (target * value_ < 0.0f) {
        value_ = 0.0f;
    }
    value_ = MoveTowards(value_, target, kSpeed * seconds);
    return value_;
}

}  // namespace platform
