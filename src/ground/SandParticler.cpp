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
    transform().SetLocalRotation(platform::Euler(0.0f, y, 0.0f));
}

}  // namespace mudtruck
