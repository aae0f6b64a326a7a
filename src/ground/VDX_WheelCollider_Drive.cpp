// The wheel's drive rules: which wheels take torque, brakes, steering and the model on the ground.

#include <algorithm>
#include <cmath>

#include "ground/VDX_WheelCollider.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

namespace {

// The root counts as part of its own hierarchy, so a collider on the truck's top object is passed
// over like those below it.
bool InHierarchy(const platform::Transform& node, const platform::Transform& root) {
    return &node == &root || node.IsChildOf(root);
}

using WheelType = VDX_CarControllerV3::WheelType;

}  // namespace

// A wheel's place is decided by which slot of the controller holds it, compared by identity, so
// carController must be set before this is called.
bool VDX_WheelCollider::IsFront() {
    return carController->FrontLeftWheelCollider == this ||
           carController->FrontRightWheelCollider == this;
}

bool VDX_WheelCollider::IsRear() {
    return carController->RearLeftWheelCollider == this ||
           carController->RearRightWheelCollider == this;
}

bool VDX_WheelCollider::IsExtraRear() {
    const auto& extra = carController->ExtraRearWheelsCollider;
    return std::any_of(extra.begin(), extra.end(),
                       [this](const auto& wheel) { return wheel == this; });
}

// Writes motorTorque only for wheels the drive type selects; on the others this switch leaves the
// value as it was. In neutral each wheel gets the trace torque, whatever the drive type.
void VDX_WheelCollider::ApplyDriveTorque() {
    VDX_CarControllerV3& car = *carController;
    if (car.NullPos) {
        wheelCollider().motorTorque = kNeutralTorque;
    } else {
        switch (car._wheelTypeChoise) {
            case WheelType::FWD:
                if (IsFront()) {
                    ApplyMotorTorque(car.engineTorque);
                }
                break;
            case WheelType::RWD:
                if (IsRear()) {
                    ApplyMotorTorque(car.engineTorque);
                }
                break;
            case WheelType::AWD:
                ApplyMotorTorque(car.engineTorque * 0.5f);
                break;
            // biasedWheelTorque is the rear share in percent: at 60, each front wheel is given 40%
            // of engineTorque and each rear wheel 60%.
            case WheelType::BIASED:
                if (IsFront()) {
                    ApplyMotorTorque(car.engineTorque * (100.0f - car.biasedWheelTorque) / 100.0f);
                }
                if (IsRear()) {
                    ApplyMotorTorque(car.engineTorque * car.biasedWheelTorque / 100.0f);
                }
                break;
        }
    }
    // Has to follow the switch, because each write to motorTorque replaces the one before it.
    ApplyExtraRearTorque();
}

// In AWD an extra rear wheel applies torque twice; the full one is what stays.
void VDX_WheelCollider::ApplyExtraRearTorque() {
    VDX_CarControllerV3& car = *carController;
    // With the flag off, an extra rear wheel still keeps the half torque AWD gave it. Under RWD it
    // gets none, since IsRear covers only the main rear pair.
    if (car.ExtraRearWheelsCollider.empty() || !car.applyEngineTorqueToExtraRearWheelColliders ||
        !IsExtraRear()) {
        return;
    }
    if (car.NullPos) {
        wheelCollider().motorTorque = kNeutralTorque;
    } else {
        ApplyMotorTorque(car.engineTorque);
    }
}

void VDX_WheelCollider::ApplyBrakes() {
    VDX_CarControllerV3& car = *carController;
    if (car.handbrakeInput > 0.1f) {
        // Only the rear pair is touched; every other wheel keeps last frame's brake.
        if (IsRear()) {
            ApplyBrakeTorque(car.brakeTorque * 1.5f * car.handbrakeInput);
        }
        return;
    }
    // Front wheels take the full pedal brake and all others half: with brakeTorque 3000 and the
    // pedal at 0.5, that is 1500 in front and 750 behind.
    const float brake = car.brakeTorque * platform::Clamp(car._brakeInput(), 0.0f, 1.0f);
    ApplyBrakeTorque(IsFront() ? brake : brake * 0.5f);
}

// The sign of the slip picks the side, and max() gives the opposite wheel zero. With b at 1000 and
// frontSlip at -0.4, understeer puts 400 on the rear left wheel and 0 on the rear right.
// ApplyBrakeTorque assigns rather than adds, so the last call for a wheel in a step sets its
// brake.
void VDX_WheelCollider::ApplyStabilityBrakes() {
    VDX_CarControllerV3& car = *carController;
    const float b = car.brakeTorque * car.ESPStrength;
    if (car.underSteering) {
        if (car.RearLeftWheelCollider == this) {
            ApplyBrakeTorque(b * std::max(0.0f, -car.frontSlip));
        }
        if (car.RearRightWheelCollider == this) {
            ApplyBrakeTorque(b * std::max(0.0f, car.frontSlip));
        }
    }
    if (car.overSteering) {
        if (car.FrontLeftWheelCollider == this) {
            ApplyBrakeTorque(b * std::max(0.0f, -car.rearSlip));
        }
        if (car.FrontRightWheelCollider == this) {
            ApplyBrakeTorque(b * std::max(0.0f, car.rearSlip));
        }
    }
}

// Works in stages: traction control trims the torque, OverTorque may cancel it, then the gear
// curve and the driver's inputs scale it. The result is written even when zero, so an old torque
// does not linger.
void VDX_WheelCollider::ApplyMotorTorque(float torque) {
    VDX_CarControllerV3& car = *carController;
    platform::WheelCollider& wheel = wheelCollider();
    if (car.TCS) {
        const platform::WheelHit hit = GroundHit(wheel);
        // Below 100 rpm in either direction nothing is trimmed, so a wheel starting from rest
        // keeps its full torque.
        if (std::abs(wheel.rpm()) < 100.0f) {
            car.TCSAct = false;
        } else {
            const float s = hit.forwardSlip * torque * car.TCSStrength;
            if (hit.forwardSlip > 0.25f) {
                car.TCSAct = true;
                // With slip 0.5, torque 1000 and TCSStrength 1, s is 500 and half the torque
                // remains.
                torque -= platform::Clamp(s, 0.0f, car.engineTorque);
            } else {
                car.TCSAct = false;
                // For positive torque only a negative slip changes anything here; a slip from 0 to
                // 0.25 makes s positive, which the clamp turns into 0.
                torque += platform::Clamp(s, -car.engineTorque, 0.0f);
            }
        }
    }
    if (OverTorque()) {
        torque = 0.0f;
    }
    // A negative gear becomes a huge index here, fails the size test below and yields no torque.
    const auto gear = size_t(car.currentGear);
    const float dir = float(car.direction);
    // Direction is applied twice: with -1 and a wheel speed of -12, the curve is read at 12 and
    // its value is negated, so the wheel is driven backwards.
    const float curve = gear < car.engineTorqueCurve.size()
                            ? car.engineTorqueCurve[gear].Evaluate(wheelRPMToSpeed * dir) * dir
                            : 0.0f;
    wheel.motorTorque =
        torque * (1.0f - car.clutchInput) * car._boostInput() * car._gasInput() * curve;
    car.ApplyEngineSound(wheel.motorTorque);
}

bool VDX_WheelCollider::OverTorque() {
    return carController->speed > carController->maxspeed || !carController->engineRunning;
}

void VDX_WheelCollider::ApplySteering() {
    const VDX_CarControllerV3& car = *carController;
    float x = car._steerInput;
    if (car.applyCounterSteering && car.currentGear != 0) {
        x += car.driftAngle;
    }
    // The clamp keeps drift correction within the steering lock: with steerAngle 40, input 0.8 and
    // driftAngle 0.4, the product is 48 and the wheel turns 40.
    wheelCollider().steerAngle =
        platform::Clamp(car.steerAngle * x, -car.steerAngle, car.steerAngle);
}

void VDX_WheelCollider::ApplyBrakeTorque(float brake) {
    VDX_CarControllerV3& car = *carController;
    platform::WheelCollider& wheel = wheelCollider();
    // The handbrake limit matches the one in ApplyBrakes, so ABS does not release a wheel the
    // handbrake is holding.
    if (car.ABS && car.handbrakeInput <= 0.1f) {
        const float slip = GroundHit(wheel).forwardSlip;
        // Torque of 1 or more counts as 1, so in practice slip alone decides: at brake 1500, slip
        // -0.4 and threshold 0.35, the brake is let go for this call.
        if (platform::Clamp(brake, 0.0f, 1.0f) * std::abs(slip) >= car.ABSThreshold) {
            car.ABSAct = true;
            brake = 0.0f;
        } else {
            car.ABSAct = false;
        }
    }
    // Comes after ABS so that a slipping wheel cannot cancel the park brake.
    if (car.ParkPos) {
        brake = kParkBrake;
    }
    wheel.brakeTorque = brake;
}

void VDX_WheelCollider::WheelAlign() {
    if (!wheelModel) {
        platform::Log::Error(gameObject().name() + " wheel of the " +
                             carController->gameObject().name() +
                             " is missing wheel model. This wheel is disabled");
        SetEnabled(false);
        return;
    }
    platform::WheelCollider& wheel = wheelCollider();
    const platform::Transform& t = transform();
    const float scale = t.localScale().y;
    const glm::vec3 centre = t.TransformPoint(wheel.center);
    const glm::vec3 up = t.up();
    platform::Transform& model = *wheelModel;
    // The first solid ground below the wheel, seen past the truck's own colliders.
    const platform::Transform& car = carController->transform();
    platform::RaycastHit hit;
    // The ray reaches the tyre's lowest point at full droop: suspension 0.3 and radius 0.5 give
    // 0.8 at scale 1. As InMud shrinks the radius, the model sits closer to the hit point and so
    // appears to sink.
    const bool grounded = platform::Physics::Raycast(
        centre, -up, hit, (wheel.suspensionDistance + wheel.radius) * scale,
        platform::Physics::kDefaultRaycastLayers, platform::QueryTriggerInteraction::Ignore,
        [&car](const platform::Collider& other) {
            return !other.isTrigger && !InHierarchy(other.transform(), car);
        });
    if (grounded) {
        model.SetPosition(hit.point + up * wheel.radius * scale);
    }
    if (!grounded) {
        model.SetPosition(centre - up * wheel.suspensionDistance * scale);
    }
    // Kept within one turn: the angle only matters modulo 360 and stays precise that way.
    wheelRotation =
        platform::Repeat(wheelRotation + wheel.rpm() * 6.0f * platform::Time::deltaTime(), 360.0f);
    // One rpm is 6 degrees a second, so 100 rpm over 0.02 s adds 12 degrees of roll. Multiplying
    // on the right applies roll and steering in the wheel object's own frame, on top of its
    // camber.
    model.SetRotation(t.rotation() * platform::Euler(wheelRotation, wheel.steerAngle, 0.0f));
}

void VDX_WheelCollider::WheelCamber() {
    platform::Transform& t = transform();
    // Mirrored by side so that left and right wheels lean symmetrically; a wheel at x = 0 takes
    // the positive tilt.
    const float tilt = t.localPosition().x < 0.0f ? -camber : camber;
    // The wheel keeps the turn and tilt it had when it last needed no change.
    if (camberSettled_ && t.localRotation() == settledRotation_ && tilt == settledTilt_) {
        return;
    }
    glm::vec3 euler = t.localEulerAngles();
    euler.z = tilt;
    const glm::quat rotation = platform::Euler(euler);
    // Only a real change is written: a moved wheel makes the physics refresh the body.
    if (platform::Angle(rotation, t.localRotation()) > 1e-3f) {
        t.SetLocalRotation(rotation);
        camberSettled_ = false;
        return;
    }
    // Settles only on a call that wrote nothing, and stores the rotation as read back from the
    // transform, so the exact comparison above can hold.
    camberSettled_ = true;
    settledRotation_ = t.localRotation();
    settledTilt_ = tilt;
}

}  // namespace mudtruck
