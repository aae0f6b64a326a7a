/*
 * Yaws its object to 0 or 180 degrees by the sign of the motor torque on the parent's wheel
 * collider, looked up once at start.
 */
#include "ground/SandParticler.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace mudtruck {

void SandParticler::Start() {
    if (platform::Transform* parent = transform().parent()) {
        myc = parent->gameObject().GetComponent<platform::WheelCollider>();
    }
}

void SandParticler::Update() {
    platform::WheelCollider* wheel = myc.get();
    if (wheel == nullptr) {
        return;
    }
    if (wheel->motorTorque != 0.0f) {
        y = wheel->motorTorque > 0.0f ? 0.0f : 180.0f;
    }
    // Only a real change is written: an untouched transform keeps its world matrix.
    if (y != facedY_ || transform().localRotation() != facing_) {
        // `facedY_` starts as NaN, which equals nothing, so the first frame with a wheel gets
        // here.
        transform().SetLocalRotation(platform::Euler(0.0f, y, 0.0f));
        facedY_ = y;
        facing_ = transform().localRotation();
    }
}

}  // namespace mudtruck
