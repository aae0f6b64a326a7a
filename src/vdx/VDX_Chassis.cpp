#include "vdx/VDX_Chassis.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void VDX_Chassis::Start() {
    rest_ = transform().localRotation();
}

void VDX_Chassis::LateUpdate() {
    const float dt = platform::Time::deltaTime();
    platform::Rigidbody* body =
        car ? car->gameObject().GetComponent<platform::Rigidbody>() : nullptr;
    if (body == nullptr || dt <= 0.0f) {
        return;
    }
    const platform::Transform& truck = car->transform();
    const glm::vec3 local = truck.InverseTransformDirection(body->velocity());
    if (!started_) {
        started_ = true;
        lastForwardSpeed_ = local.z;
    }
    // Sideways: the centripetal acceleration of the turn (yaw rate times forward speed);
    // lengthways: the change of the forward speed.
    const float sideways = truck.InverseTransformDirection(body->angularVelocity()).y * local.z;
    const float lengthways = (local.z - lastForwardSpeed_) / dt;
    lastForwardSpeed_ = local.z;

    const auto lean = [](float acceleration, float perG) {
        return std::clamp(acceleration / kGravity * perG, -2.0f * std::abs(perG),
                          2.0f * std::abs(perG));
    };
    // A turn to the right (positive acceleration to the right) leans the body to the left.
    const float targetRoll = lean(sideways, car->chassisHorizontalLean);
    const float targetPitch = -lean(lengthways, car->chassisVerticalLean);
    roll_ = platform::MoveTowards(roll_, targetRoll, kLeanSpeed * dt);
    pitch_ = platform::MoveTowards(pitch_, targetPitch, kLeanSpeed * dt);
    transform().SetLocalRotation(rest_ * platform::Euler(pitch_, 0.0f, roll_));
}

}  // namespace mudtruck
