#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/WheelCollider.h"

namespace mudtruck {

// Turns a wheel's particle emitter with the drive direction: forwards under forward torque,
// backwards under reverse torque, as it was with none.
class SandParticler : public platform::Component {
    MUD_COMPONENT(SandParticler)
public:
    platform::Ref<platform::WheelCollider> myc;
    float y = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace mudtruck
