// Engine speed, torque curves, gearbox, clutch and rev limiter.
#include <algorithm>
#include <cmath>
#include <string>

#include "ground/VDX_WheelCollider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "truck/VDX_CarControllerV3.h"
#include "vdx/VDX_CreateAudioSource.h"
#include "winch/IKControl.h"

namespace mudtruck {
namespace {

// A missing wheel reads as 0, like one standing still, so callers can average left and right
// without checks of their own.
float WheelSpeed(const platform::Ref<VDX_WheelCollider>& wheel) {
    const VDX_WheelCollider* w = wheel.get();
    return w != nullptr ? w->wheelRPMToSpeed : 0.0f;
}

float WheelRpm(const platform::Ref<VDX_WheelCollider>& wheel) {
    VDX_WheelCollider* w = wheel.get();
    return w != nullptr ? w->wheelCollider().rpm() : 0.0f;
}

// At the right length the values stay, which keeps hand-set shift speeds. At a different length
// all old values are replaced by zeros, and a negative length gives an empty table.
void Resize(std::vector<float>& values, int length) {
    const auto wanted = static_cast<size_t>(std::max(length, 0));
    if (values.size() != wanted) {
        values.assign(wanted, 0.0f);
    }
}

// Keys lie along speed. With a top of 44 they are (0, 2.0), (8.8, 2.5) and (44, 0), so pull peaks
// at a fifth of the gear and is gone at its top.
AnimationCurve FirstGearCurve(float topOfGear) {
    AnimationCurve curve{{0.0f, 1.0f}};
    curve.MoveKey(0, {0.0f, 2.0f});
    curve.AddKey(topOfGear / 5.0f, 2.5f);
    curve.AddKey(topOfGear, 0.0f);
    return curve;
}

// Higher gears start weaker and reach further. For gear 1 of 5 at maxspeed 200, a is 0.2 and b is
// 0.4, giving the keys (0, 0.62), (30, 0.9), (100, 0.05) and (160, -3). The last key turns the
// factor negative when the truck runs well past the gear's range.
AnimationCurve HigherGearCurve(int gear, int gears, float maxspeed) {
    const float a = platform::Clamp01(static_cast<float>(gear) / static_cast<float>(gears));
    const float b = platform::Clamp01(static_cast<float>(gear + 1) / static_cast<float>(gears));
    AnimationCurve curve{{0.0f, 1.0f}};
    curve.MoveKey(0, {0.0f, 1.0f - 0.95f * b});
    curve.AddKey(0.75f * maxspeed * a, 1.0f - 0.5f * a);
    curve.AddKey(1.25f * maxspeed * b, 0.05f);
    curve.AddKey(2.0f * maxspeed * b, -3.0f);
    return curve;
}

}  // namespace

void VDX_CarControllerV3::Engine() {
    HeatStep();
    // The 3.6 turns metres per second into km/h. The steering blend below needs this fresh value:
    // at half of highspeedsteerAngleAtspeed the angle lies midway between orgSteerAngle and
    // highspeedsteerAngle, and beyond the full speed it stays at the latter.
    speed = glm::length(rigid->velocity()) * 3.6f;
    steerAngle = orgSteerAngle + (highspeedsteerAngle - orgSteerAngle) *
                                     platform::Clamp01(speed / highspeedsteerAngleAtspeed);
    sleepingRigid = glm::length(rigid->velocity()) < 0.01f && std::abs(steerInput) < 0.01f &&
                    std::abs(_gasInput()) < 0.01f && glm::length(rigid->angularVelocity()) < 0.01f;
    EngineSpeed();
}

float VDX_CarControllerV3::CurrentGearTopSpeed() const {
    if (maxSpeedForGear.empty()) {
        return 0.0f;
    }
    const int last = static_cast<int>(maxSpeedForGear.size()) - 1;
    // The clamp keeps a gear index that lies outside the table on its nearest entry.
    return maxSpeedForGear[static_cast<size_t>(std::clamp(currentGear, 0, last))];
}

void VDX_CarControllerV3::EngineSpeed() {
    const bool front = _wheelTypeChoise == WheelType::FWD;
    const float left = WheelSpeed(front ? FrontLeftWheelCollider : RearLeftWheelCollider);
    const float right = WheelSpeed(front ? FrontRightWheelCollider : RearRightWheelCollider);
    const float top = CurrentGearTopSpeed();
    // The closed clutch (clutchInput 0) passes on the mean wheel speed as a share of the gear's
    // top: two wheels at 22 with a top of 44 give 0.5. Multiplying by direction makes backward
    // rolling count as positive in reverse. A top of 0 would divide by zero, so the share is then
    // 0.
    const float wheels = top > 0.0f ? platform::Clamp01((1.0f - clutchInput) * (left + right) *
                                                        static_cast<float>(direction) * 0.5f / top)
                                    : 0.0f;
    // Throttle revs the engine freely only as far as the clutch is open; once it closes, the
    // wheels set the engine speed. idleInput, set in Clutch, holds the engine up at low revs.
    const float demand = platform::Clamp01(_gasInput() * clutchInput + idleInput + wheels);
    // The 10% headroom lets engineRPM reach the 1.05 mark at which RevLimiter cuts the gas.
    const float ceiling = maxEngineRPM * 1.1f;
    const float moved =
        platform::MoveTowards(rawEngineRPM, ceiling * demand, engineInertia * 100.0f);
    // With fuelInput at 0 the raw value drops to 0 at once, while engineRPM still runs down
    // smoothly below.
    rawEngineRPM = std::clamp(fuelInput * moved, 0.0f, ceiling);
    const float step = platform::Time::deltaTime();
    // The follow rate grows from 5 to 50 per second with engine speed. At a step of 0.02 that is a
    // tenth of the gap near standstill and the whole gap at maxEngineRPM. The clamp stops a long
    // frame from overshooting.
    const float follow =
        platform::Clamp01(step * (5.0f + 45.0f * platform::Clamp01(rawEngineRPM / maxEngineRPM)));
    engineRPM += (rawEngineRPM - engineRPM) * follow;
}

void VDX_CarControllerV3::TorqueCurve() {
    if (totalGears <= 0) {
        platform::Log::Error(
            "You are trying to set your vehicle gear to 0 or below! Why you trying to do this???");
        totalGears = 1;
    }
    // The tables are sized before they are filled. Shift speeds lie between neighbouring gears, so
    // there is one fewer than there are gears.
    Resize(maxSpeedForGear, totalGears);
    Resize(targetSpeedForGear, totalGears - 1);
    // A gear that no longer exists falls back to the top one.
    currentGear = std::min(currentGear, totalGears - 1);
    const float gears = static_cast<float>(totalGears);
    // With 5 gears and maxspeed 100 the tops are 22, 44, 66, 88 and 110. At a threshold of 0.8 the
    // shift speeds below are 16, 32, 48 and 64, each short of its gear's top.
    for (int i = 0; i < totalGears; ++i) {
        maxSpeedForGear[static_cast<size_t>(i)] =
            maxspeed * 1.1f * platform::Clamp01(static_cast<float>(i + 1) / gears);
    }
    if (autoGenerateTargetSpeedsForChangingGear) {
        for (int i = 0; i < totalGears - 1; ++i) {
            targetSpeedForGear[static_cast<size_t>(i)] =
                maxspeed * platform::Clamp01(gearShiftingThreshold) *
                platform::Clamp01(static_cast<float>(i + 1) / gears);
        }
    }
    const bool tuningChanged =
        orgMaxSpeed != maxspeed || orgGearShiftingThreshold != gearShiftingThreshold;
    // A change in the number of gears needs one curve per gear as well.
    const bool gearsChanged = engineTorqueCurve.size() != static_cast<size_t>(totalGears);
    if (!autoGenerateGearCurves || !(tuningChanged || gearsChanged)) {
        return;
    }
    engineTorqueCurve.assign(static_cast<size_t>(totalGears), AnimationCurve{{0.0f, 1.0f}});
    currentGear = 0;
    for (int i = 0; i < totalGears; ++i) {
        engineTorqueCurve[static_cast<size_t>(i)] =
            i == 0 ? FirstGearCurve(maxSpeedForGear[0]) : HigherGearCurve(i, totalGears, maxspeed);
        // Remembering the values the curves were built from lets the next call return early.
        // Otherwise each call would rebuild them and put the truck back into first gear.
        orgMaxSpeed = maxspeed;
        orgGearShiftingThreshold = gearShiftingThreshold;
    }
}

void VDX_CarControllerV3::GearBox() {
    if (VDXSettings().useAutomaticGear) {
        if (currentGear < totalGears - 1 && !changingGear &&
            speed >= targetSpeedForGear[static_cast<size_t>(currentGear)] &&
            WheelRpm(FrontLeftWheelCollider) > 0.0f && (!semiAutomaticGear || direction != -1)) {
            StartGearChange(currentGear + 1);
        }
        // Shifting down waits for 0.8 of the speed that shifted up: up at 16, down only below
        // 12.8. The gap keeps the box from hunting between two gears.
        if (currentGear >= 1 && !changingGear &&
            speed < 0.8f * targetSpeedForGear[static_cast<size_t>(currentGear - 1)] &&
            direction != -1) {
            StartGearChange(currentGear - 1);
        }
    }
    ReversingSound();
}

void VDX_CarControllerV3::StartGearChange(int gear) {
    StartRoutine(ChangingGear(gear), kGearRoutine);
}

// Gear -1 stands for reverse and becomes index 0 with direction -1; other values are used as the
// index, with direction 1. Until the delay has passed the old gear and direction stay in force,
// and changingGear holds back GearBox and makes Clutch open in gears above the first.
platform::Routine VDX_CarControllerV3::ChangingGear(int gear) {
    changingGear = true;
    if (IKControl* driver = IKControl::OfDriver(gameObject().scene())) {
        Driver = driver;
        driver->ChangeGear();
    }
    if (VDXSettings().useTelemetry) {
        platform::Log::Info("Shifted to: " + std::to_string(gear));
    }
    const auto& clips = VDXSettings().gearShiftingClips;
    if (!clips.empty()) {
        const int pick = platform::Random::Range(0, static_cast<int>(clips.size()));
        gearShiftingSound = VDX_CreateAudioSource::NewAudioSource(
            gameObject(), "Gear Shifting AudioSource", 0.0f, 0.5f,
            VDXSettings().maxGearShiftingSoundVolume, clips[static_cast<size_t>(pick)], false, true,
            true);
        VDX_CreateAudioSource::NonPositional(*gearShiftingSound);
    }
    co_await platform::WaitForSeconds{gearShiftingDelay};
    currentGear = gear == -1 ? 0 : gear;
    direction = gear == -1 ? -1 : 1;
    changingGear = false;
}

// The result runs from 1, fully open, down to closed. With a closing speed of 16, wheels at 8,
// clutchInertia 0.5 and full throttle, s is 0.5 and the target 0.25; at half throttle it is 0.625.
// Without throttle it stays 1, so the wheels do not drag the engine down.
float VDX_CarControllerV3::FirstGearClutchTarget() const {
    if (useClutchMarginAtFirstGear && launched < 0.25f) {
        return 1.0f;
    }
    // With a single gear there is no upshift speed: the clutch closes at the top of the gear.
    const float closed = targetSpeedForGear.empty() ? CurrentGearTopSpeed() : targetSpeedForGear[0];
    const float rolling =
        (WheelSpeed(RearLeftWheelCollider) + WheelSpeed(RearRightWheelCollider)) * 0.5f;
    const float s = closed > 0.0f ? platform::Clamp01(rolling / closed) : 1.0f;
    const float opening = clutchInertia * (1.0f - s);
    return 1.0f + (opening - 1.0f) * std::min(std::abs(_gasInput()), 1.0f);
}

void VDX_CarControllerV3::Clutch() {
    // At half of minEngineRPM this gives 0.5, and from minEngineRPM upwards 0.
    idleInput = engineRunning ? 1.0f - platform::Clamp01(engineRPM / minEngineRPM) : 0.0f;
    const float t = platform::Clamp01(platform::Time::deltaTime() * 5.0f);
    float target = changingGear ? 1.0f : 0.0f;
    if (currentGear == 0) {
        target = FirstGearClutchTarget();
    }
    clutchInput += (target - clutchInput) * t;
    // These cases come after the easing because they must open the clutch at once, not over
    // several steps.
    if (cutGas || handbrakeInput >= 0.1f) {
        clutchInput = 1.0f;
    }
    if (NGear) {
        clutchInput = 1.0f;
    }
    clutchInput = platform::Clamp01(clutchInput);
}

// With maxEngineRPM 7000 the gas is cut from 7350 and returns below 7000; in between cutGas keeps
// its state, so it does not flicker. The release does not depend on useRevLimiter, so switching
// the limiter off during a cut cannot leave the gas cut for good.
void VDX_CarControllerV3::RevLimiter() {
    if (useRevLimiter && engineRPM >= maxEngineRPM * 1.05f) {
        cutGas = true;
    } else if (engineRPM < maxEngineRPM) {
        cutGas = false;
    }
}

}  // namespace mudtruck
