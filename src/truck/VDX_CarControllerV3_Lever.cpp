// The gear lever, drive selector, steering method and quality level of the truck.
#include "ground/VDX_WheelCollider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"
#include "winch/IKControl.h"

namespace mudtruck {

namespace {

// The values are the numbers GearKnob receives as pos, so they must stay in step with its callers.
enum LeverPosition { kPark = 0, kReverse = 1, kNeutral = 2, kDrive = 3 };
constexpr int kFourWheelDrive = 1;
constexpr float kTwoWheelHeater = 1.0f;
constexpr float kFourWheelHeater = 4.0f;

struct ViewDistance {
    float farClip;
    float fogEnd;
};

// In each pair the fog ends well before the far clip, so objects fade out before they are cut off.
// Any quality other than 0 to 2 gets the longest view.
ViewDistance ViewDistanceFor(int quality) {
    switch (quality) {
        case 0:
            return {50.0f, 18.0f};
        case 1:
            return {60.0f, 28.0f};
        case 2:
            return {70.0f, 28.0f};
        default:
            return {85.0f, 33.0f};
    }
}

// A wheel that two-wheel drive no longer drives would keep its last four-wheel-drive torque.
void ReleaseMotor(const platform::Ref<VDX_WheelCollider>& wheel) {
    if (auto* physical =
            wheel ? wheel->gameObject().GetComponent<platform::WheelCollider>() : nullptr) {
        physical->motorTorque = 0.0f;
    }
}

}  // namespace

// Park, neutral and reverse are exclusive flags, so each case sets all three. Park starts no gear
// change: currentGear and direction stay as they were, and ParkPos lets HeatStep cool the engine.
// An unknown position changes nothing.
void VDX_CarControllerV3::GearKnob(int pos) {
    switch (pos) {
        case kPark:
            ParkPos = true;
            NullPos = false;
            reversele = false;
            break;
        case kReverse:
            ParkPos = false;
            NullPos = false;
            reversele = true;
            semiAutomaticGear = false;
            // ChangingGear reads -1 as reverse: gear index 0 with direction -1.
            StartGearChange(-1);
            break;
        case kNeutral:
            ParkPos = false;
            NullPos = true;
            reversele = false;
            semiAutomaticGear = false;
            StartGearChange(0);
            break;
        case kDrive:
            ParkPos = false;
            NullPos = false;
            reversele = false;
            semiAutomaticGear = true;
            StartGearChange(1);
            break;
        default:
            break;
    }
}

void VDX_CarControllerV3::ChangeWheel(int IO) {
    if (IO == kFourWheelDrive) {
        Heater = kFourWheelHeater;
        _wheelTypeChoise = WheelType::AWD;
        applyEngineTorqueToExtraRearWheelColliders = true;
        // Four-wheel drive stays in first gear: with automatic shifting off, GearBox starts no
        // change, and the index is put back to 0. The switch sits in the settings asset, which is
        // shared, so the two-wheel branch must turn it on again.
        VDXSettings().useAutomaticGear = false;
        currentGear = 0;
        return;
    }
    Heater = kTwoWheelHeater;
    _wheelTypeChoise = WheelType::RWD;
    applyEngineTorqueToExtraRearWheelColliders = false;
    VDXSettings().useAutomaticGear = true;
    ReleaseMotor(FrontLeftWheelCollider);
    ReleaseMotor(FrontRightWheelCollider);
    // The extra rear wheels need the same release, since their engine torque has just been
    // switched off.
    for (const auto& wheel : ExtraRearWheelsCollider) {
        ReleaseMotor(wheel);
    }
}

// 0 picks the on-screen wheel, 1 neither method, and any other value the accelerometer, so the two
// flags are never both set.
void VDX_CarControllerV3::SteerMethod(int x) {
    VDX_Settings& settings = VDXSettings();
    settings.useAccelerometerForSteering = x != 0 && x != 1;
    settings.useSteeringWheelForSteering = x == 0;
}

// Driver may still be empty, for example before ChangingGear has found one; the call then has no
// effect.
void VDX_CarControllerV3::ShowDriver(bool shown) {
    if (!Driver) {
        return;
    }
    Driver->ikActive = shown;
    Driver->gameObject().SetActive(shown);
}

// Levels 0 and 1 both drop particle effects, but only 0 also hides the driver and the model. Any
// other level shows the driver again and switches brn on if it is set.
void VDX_CarControllerV3::Qualiter(int x) {
    VDXSettings().dontUseAnyParticleEffects = x == 0 || x == 1;
    ShowDriver(x != 0);
    if (x == 0) {
        if (platform::GameObject* model = gameObject().scene().Find("Kesto_Decimated")) {
            model->SetActive(false);
        }
    } else if (brn) {
        brn->SetActive(true);
    }
    const ViewDistance view = ViewDistanceFor(x);
    if (platform::Camera* camera = platform::Camera::main()) {
        camera->farClipPlane = view.farClip;
    }
    platform::RenderSettings::SetFogEndDistance(view.fogEnd);
}

}  // namespace mudtruck
