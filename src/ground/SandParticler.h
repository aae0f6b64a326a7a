#pragma once

#include <glm/gtc/quaternion.hpp>
#include <limits>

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

private:
    // The `y` last written and the rotation it gave, so an unchanged turn is not rewritten.
    float facedY_ = std::numeric_limits<float>::quiet_NaN();
    glm::quat facing_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace mudtruck
