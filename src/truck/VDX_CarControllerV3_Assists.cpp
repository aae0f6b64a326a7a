// Tuning presets, anti-roll bars, steering and traction assists, stability check, drift,
// boost and turbo.
#include <algorithm>
#include <cmath>

#include "ground/VDX_WheelCollider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelHit.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {
namespace {

constexpr float kRadToDeg = 57.29578f;

float SidewaysSlip(const platform::Ref<VDX_WheelCollider>& wheel) {
    platform::WheelHit hit;
    VDX_WheelCollider* w = wheel.get();
    return w != nullptr && w->wheelCollider().GetGroundHit(hit) ? hit.sidewaysSlip : 0.0f;
}

// Travel of the suspension: 0 fully compressed, 1 fully extended or in the air.
float Travel(VDX_WheelCollider& wheel, bool grounded, const platform::WheelHit& hit) {
    if (!grounded) {
        return 1.0f;
    }
    platform::WheelCollider& physics = wheel.wheelCollider();
    // The contact lies below the wheel's origin, so y is negative. With radius 0.5 and
    // suspensionDistance 0.3, a contact at y -0.65 leaves 0.15 of extension, which is 0.5 of the
    // travel.
    const float y = physics.transform().InverseTransformPoint(hit.point).y;
    return (-y - physics.radius) / physics.suspensionDistance;
}

void PlayRandom(platform::AudioSource* source,
                const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
    if (source == nullptr || clips.empty()) {
        return;
    }
    const int pick = platform::Random::Range(0, static_cast<int>(clips.size()));
    source->SetClip(clips[static_cast<size_t>(pick)]);
    source->Play();
}

}  // namespace

bool VDX_CarControllerV3::GroundHit(const platform::Ref<VDX_WheelCollider>& wheel,
                                    platform::WheelHit& hit) {
    VDX_WheelCollider* w = wheel.get();
    return w != nullptr && w->wheelCollider().GetGroundHit(hit);
}

// Fields are changed in place: values already in range stay as they are, and applying another
// preset later does not undo the first. The default anti-roll stiffness of 5000 stays under
// Simulator, whose floor is 1000, and rises to 10000 under Racing.
void VDX_CarControllerV3::SetBehavior() {
    using Behavior = VDX_Settings::BehaviorType;
    const auto antiRollAtLeast = [this](float least) {
        antiRollFrontHorizontal = std::max(antiRollFrontHorizontal, least);
        antiRollRearHorizontal = std::max(antiRollRearHorizontal, least);
    };
    switch (VDXSettings().behaviorType) {
        case Behavior::Simulator:
            antiRollAtLeast(1000.0f);
            break;
        case Behavior::Racing:
            steeringHelper = true;
            tractionHelper = true;
            antiRollAtLeast(10000.0f);
            steerHelperLinearVelStrength = std::clamp(steerHelperLinearVelStrength, 0.25f, 1.0f);
            steerHelperAngularVelStrength = std::clamp(steerHelperAngularVelStrength, 0.25f, 1.0f);
            tractionHelperStrength = std::clamp(tractionHelperStrength, 0.25f, 1.0f);
            break;
        case Behavior::SemiArcade:
            steerHelperLinearVelStrength = std::clamp(steerHelperLinearVelStrength, 0.5f, 1.0f);
            steerHelperAngularVelStrength = 1.0f;
            antiRollAtLeast(10000.0f);
            tractionHelper = true;
            tractionHelperStrength = std::clamp(tractionHelperStrength, 0.25f, 1.0f);
            gearShiftingDelay = std::clamp(gearShiftingDelay, 0.0f, 0.1f);
            ABS = TCS = ESP = false;
            steeringHelper = true;
            break;
        case Behavior::Drift:
            highspeedsteerAngle = std::clamp(highspeedsteerAngle, 40.0f, 50.0f);
            engineTorque = std::max(engineTorque, 2000.0f);
            // std::clamp needs a lower bound no greater than the upper one, so maxspeed must be at
            // least 100 for this preset and for Fun.
            highspeedsteerAngleAtspeed = std::clamp(highspeedsteerAngleAtspeed, 100.0f, maxspeed);
            antiRollAtLeast(2500.0f);
            tractionHelperStrength = std::clamp(tractionHelperStrength, 0.5f, 1.0f);
            gearShiftingDelay = std::clamp(gearShiftingDelay, 0.0f, 0.15f);
            ABS = TCS = ESP = steeringHelper = false;
            tractionHelper = true;
            break;
        case Behavior::Fun:
            steerHelperLinearVelStrength = std::clamp(steerHelperLinearVelStrength, 0.5f, 1.0f);
            antiRollAtLeast(20000.0f);
            steerHelperAngularVelStrength = 1.0f;
            highspeedsteerAngle = std::clamp(highspeedsteerAngle, 30.0f, 50.0f);
            tractionHelper = true;
            highspeedsteerAngleAtspeed = std::clamp(highspeedsteerAngleAtspeed, 100.0f, maxspeed);
            gearShiftingDelay = std::clamp(gearShiftingDelay, 0.0f, 0.1f);
            ABS = TCS = ESP = false;
            steeringHelper = true;
            break;
        case Behavior::Custom:
            break;
    }
}

void VDX_CarControllerV3::AntiRollBars() {
    AntiRollBar(FrontLeftWheelCollider, FrontRightWheelCollider, antiRollFrontHorizontal);
    AntiRollBar(RearLeftWheelCollider, RearRightWheelCollider, antiRollRearHorizontal);
    AntiRollBar(FrontLeftWheelCollider, RearLeftWheelCollider, antiRollVertical);
    AntiRollBar(FrontRightWheelCollider, RearRightWheelCollider, antiRollVertical);
}

// Pushes the truck down at the more extended wheel and up at the more compressed one, by the same
// force. With travels of 0.8 and 0.3 and stiffness 5000 the force is 2500: down at a, up at b. A
// wheel in the air counts as fully extended but gets no force itself.
void VDX_CarControllerV3::AntiRollBar(const platform::Ref<VDX_WheelCollider>& a,
                                      const platform::Ref<VDX_WheelCollider>& b, float stiffness) {
    VDX_WheelCollider* wheelA = a.get();
    VDX_WheelCollider* wheelB = b.get();
    if (wheelA == nullptr || wheelB == nullptr) {
        return;
    }
    platform::WheelHit hitA;
    platform::WheelHit hitB;
    const bool groundedA = wheelA->wheelCollider().GetGroundHit(hitA);
    const bool groundedB = wheelB->wheelCollider().GetGroundHit(hitB);
    const float force =
        (Travel(*wheelA, groundedA, hitA) - Travel(*wheelB, groundedB, hitB)) * stiffness;
    if (groundedA) {
        const platform::Transform& at = wheelA->wheelCollider().transform();
        rigid->AddForceAtPosition(at.up() * -force, at.position());
    }
    if (groundedB) {
        const platform::Transform& at = wheelB->wheelCollider().transform();
        rigid->AddForceAtPosition(at.up() * force, at.position());
    }
}

void VDX_CarControllerV3::DriftVariables() {
    const float slip = SidewaysSlip(RearRightWheelCollider);
    // Uses driftingNow from the previous step, since the flag is updated afterwards, so the angle
    // appears one step after the slide begins. A slip of 0.4 gives 0.3.
    driftAngle = speed > 1.0f && driftingNow ? slip * 0.75f : 0.0f;
    driftingNow = std::abs(slip) > 0.25f;
}

void VDX_CarControllerV3::DriftTorque() {
    rigid->AddRelativeTorque(glm::vec3(0.0f, steerInput * _gasInput(), 0.0f),
                             platform::ForceMode::Acceleration);
}

// The call that makes the two markers returns at once; the correction starts with the next step.
void VDX_CarControllerV3::SteerHelper() {
    if (!steeringDirection || !velocityDirection) {
        platform::Scene& scene = gameObject().scene();
        const auto marker = [&](const char* name, glm::vec3 at) {
            platform::Transform& made = scene.CreateObject(name, &transform()).transform();
            made.SetLocalPosition(at);
            made.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            made.SetLocalScale({0.1f, 0.1f, 3.0f});
            return platform::Ref<platform::Transform>(made);
        };
        steeringDirection = marker("Steering Direction", {1.0f, 2.0f, 0.0f});
        velocityDirection = marker("Velocity Direction", {-1.0f, 2.0f, 0.0f});
        return;
    }
    // One wheel missing or off the ground is enough to drop the whole correction. oldRotation then
    // stays as it was and may be far behind when all wheels touch again.
    for (const auto& wheel : allWheelColliders) {
        platform::WheelHit hit;
        if (!GroundHit(wheel, hit) || hit.normal == glm::vec3(0.0f)) {
            return;
        }
    }
    const float step = platform::Time::deltaTime();
    const glm::vec3 local = transform().InverseTransformDirection(rigid->velocity());
    // The yaw rate in degrees per second, scaled by forward speed within -1 to 1: it fades out
    // near standstill and changes sign in reverse.
    velocityAngle = rigid->angularVelocity().y * std::clamp(local.z, -1.0f, 1.0f) * kRadToDeg;
    const glm::quat velocityTurn =
        platform::Euler(0.0f, std::clamp(velocityAngle / 3.0f, -45.0f, 45.0f), 0.0f);
    // Eases toward a third of velocityAngle, held within 45 degrees: a yaw rate of 1 radian per
    // second at forward speed is about 57, so the target is about 19.
    velocityDirection->SetLocalRotation(platform::Nlerp(
        velocityDirection->localRotation(), velocityTurn, platform::Clamp01(step * 20.0f)));
    const float wheelSteer =
        FrontLeftWheelCollider ? FrontLeftWheelCollider->wheelCollider().steerAngle : 0.0f;
    steeringDirection->SetLocalRotation(platform::Euler(0.0f, wheelSteer, 0.0f));

    const glm::quat steering = steeringDirection->localRotation();
    const glm::quat velocity = velocityDirection->localRotation();
    const float sign = steering.y > velocity.y ? 1.0f : -1.0f;
    // The absolute value treats a quaternion and its negative as the same rotation, and the cap
    // keeps rounding from pushing acos out of its range. Below about 0.16 degrees the difference
    // counts as 0.
    const float cosine = std::min(std::abs(glm::dot(steering, velocity)), 1.0f);
    const float between = cosine > 0.999999f ? 0.0f : std::acos(cosine) * 2.0f * kRadToDeg;
    // Without sideways speed there is no correction. At strength 0.1, a difference of 10 degrees
    // and a sideways speed of 2, the yaw change has a size of 0.004.
    const float yawChange = steerHelperAngularVelStrength * sign * between *
                            std::clamp(local.x, -10.0f, 10.0f) / 500.0f;
    rigid->AddRelativeTorque(glm::vec3(0.0f, yawChange, 0.0f), platform::ForceMode::VelocityChange);

    const float heading = transform().eulerAngles().y;
    // Turns the velocity along with part of the heading change: 2 degrees at the default strength
    // turn it by 0.1. A jump of 10 degrees or more is skipped, which covers the wrap from 359 to 0
    // and a heading left old by the early returns.
    if (std::abs(oldRotation - heading) < 10.0f) {
        const float turn = (heading - oldRotation) * steerHelperLinearVelStrength * 0.5f;
        rigid->SetVelocity(platform::Euler(0.0f, turn, 0.0f) * rigid->velocity());
    }
    oldRotation = heading;
}

void VDX_CarControllerV3::TractionHelper() {
    const glm::vec3 up = transform().up();
    glm::vec3 travel = rigid->velocity();
    travel -= up * glm::dot(travel, up);
    const float length = glm::length(travel);
    travel = length > 0.00001f ? travel / length : glm::vec3(0.0f);
    // The signed angle in radians between nose and travel, negative when the truck moves toward
    // its right; the clamp keeps rounding errors out of asin.
    angle = -std::asin(
        std::clamp(glm::dot(up, glm::cross(transform().forward(), travel)), -1.0f, 1.0f));
    angularVelo = rigid->angularVelocity().y;
    for (const auto* wheel : {&FrontLeftWheelCollider, &FrontRightWheelCollider}) {
        VDX_WheelCollider* w = wheel->get();
        if (w == nullptr) {
            continue;
        }
        // True when the front wheels are steered to the side the truck is moving toward. Their
        // sideways stiffness then drops with the yaw rate: strength 0.1 at 2 radians per second
        // gives 0.8. Otherwise it goes back to 1 in the same pass.
        const bool againstSlide = angle * w->wheelCollider().steerAngle < 0.0f;
        w->tractionHelpedSidewaysStiffness =
            againstSlide
                ? 1.0f - std::clamp(tractionHelperStrength * std::abs(angularVelo), 0.0f, 1.0f)
                : 1.0f;
    }
}

// Left and right slips are added with their signs, so 0.3 and -0.2 make 0.1, under the default
// threshold of 0.25. This step only sets values and flags and applies no force.
void VDX_CarControllerV3::ESPCheck() {
    frontSlip = SidewaysSlip(FrontLeftWheelCollider) + SidewaysSlip(FrontRightWheelCollider);
    rearSlip = SidewaysSlip(RearLeftWheelCollider) + SidewaysSlip(RearRightWheelCollider);
    overSteering = std::abs(frontSlip) >= ESPThreshold;
    underSteering = std::abs(rearSlip) >= ESPThreshold;
    ESPAct = overSteering || underSteering;
}

void VDX_CarControllerV3::NOS() {
    const float step = platform::Time::deltaTime();
    platform::AudioSource* boost = NOSSound.get();
    // Burning needs at least 0.8 gas, more than the half that _boostInput asks for. At 25 a
    // second, a full 100 lasts about 3.8 seconds before it reaches 5.
    if (boostInput > 1.5f && _gasInput() >= 0.8f && NoS > 5.0f) {
        NoS -= NoSConsumption * step;
        NoSRegenerateTime = 0.0f;
        if (boost != nullptr && !boost->isPlaying()) {
            boost->Play();
        }
        return;
    }
    // Refilling waits for three seconds without burning, then adds about 16.7 a second. The timer
    // starts at 10, so a new truck has no wait.
    if (NoS < 100.0f && NoSRegenerateTime > 3.0f) {
        NoS += NoSConsumption / 1.5f * step;
    }
    NoSRegenerateTime += step;
    // Stopping the source makes this branch run once per burn, so the blow-out sound is not
    // restarted on each step.
    if (boost != nullptr && boost->isPlaying()) {
        boost->Stop();
        PlayRandom(blowSound.get(), VDXSettings().blowoutClip);
    }
}

void VDX_CarControllerV3::Turbo() {
    const float step = platform::Time::deltaTime();
    const float gas = _gasInput();
    // The tenth power keeps boost near zero until gas or engine speed is almost full: half gas
    // adds about 0.03, full gas 30.
    const float target =
        std::clamp(30.0f * std::pow(gas, 10.0f) + 30.0f * std::pow(engineRPM / maxEngineRPM, 10.0f),
                   0.0f, 30.0f);
    turboBoost += (target - turboBoost) * platform::Clamp01(step * 10.0f);
    platform::AudioSource* turbo = turboSound.get();
    if (turbo == nullptr) {
        return;
    }
    platform::AudioSource* blow = blowSound.get();
    // The volume follows turboBoost more slowly, so a boost below 30 times the volume is one that
    // is falling. At volume 1, a boost of 27 sets off the blow-out.
    if (turboBoost >= 25.0f && turboBoost < 30.0f * turbo->volume && blow != nullptr &&
        !blow->isPlaying()) {
        PlayRandom(blow, VDXSettings().blowoutClip);
    }
    const float ease = platform::Clamp01(step * 5.0f);
    turbo->volume += (turboBoost / 30.0f - turbo->volume) * ease;
    turbo->pitch += (2.0f * turboBoost / 30.0f - turbo->pitch) * ease;
}

}  // namespace mudtruck
