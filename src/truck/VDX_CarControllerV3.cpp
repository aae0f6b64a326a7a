/*
 * Sets the truck up, then turns the player's keys into raw inputs every frame and runs the driving
 * model every physics step. Awake finds the body and wheels, builds the sounds and applies the
 * tuning preset; Start creates the wheels and applies the stored choices. Update writes gasInput,
 * brakeInput, steerInput and boostInput, while _gasInput, _brakeInput and _boostInput give the
 * effective values after the cut-offs. Starting the engine is a timed routine that sets fuelInput,
 * without which no gas passes.
 */
#include "truck/VDX_CarControllerV3.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ground/VDX_WheelCollider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "stage/GameEngine.h"
#include "stage/StoredKeys.h"
#include "vdx/VDX_Chassis.h"
#include "vdx/VDX_CreateAudioSource.h"
#include "winch/IKControl.h"

namespace mudtruck {
namespace {

// Flipped trucks: the roll window that counts and how long it may last.
constexpr float kFlipSpeed = 5.0f;
// The window takes roll as 0 to 360 degrees: lying 70 degrees over one way reads 70, the other way
// 290, and both count, while a lean of 30 degrees (30 or 330) does not.
constexpr float kFlipRollMin = 60.0f;
constexpr float kFlipRollMax = 300.0f;
constexpr float kFlipSeconds = 3.0f;

// A missing wheel is skipped, but a null model is still stored and replaces what the wheel had.
void LinkModel(const platform::Ref<VDX_WheelCollider>& wheel,
               const platform::Ref<platform::Transform>& model) {
    if (VDX_WheelCollider* w = wheel.get()) {
        w->wheelModel = model;
    }
}

}  // namespace

VehicleEvent<VDX_CarControllerV3> VDX_CarControllerV3::OnVDXPlayerSpawned;
VehicleEvent<VDX_CarControllerV3> VDX_CarControllerV3::OnVDXAISpawned;

void VDX_CarControllerV3::Visit(platform::FieldVisitor& v) {
    FIELDS(v, AIController, FrontLeftWheelTransform, FrontRightWheelTransform,
           RearLeftWheelTransform, RearRightWheelTransform, FrontLeftWheelCollider,
           FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider,
           ExtraRearWheelsTransform, ExtraRearWheelsCollider,
           applyEngineTorqueToExtraRearWheelColliders, SteeringWheel, steeringWheelRotateAround,
           steeringWheelAngleMultiplier, _wheelTypeChoise);
    FIELDS(v, biasedWheelTorque, COM, canControl, engineRunning, semiAutomaticGear,
           engineTorqueCurve, targetSpeedForGear, maxSpeedForGear, engineTorque, brakeTorque,
           maxEngineRPM, minEngineRPM, engineInertia, useRevLimiter, useExhaustFlame,
           useClutchMarginAtFirstGear);
    FIELDS(v, steerAngleSensitivityAdjuster, steerAngle, highspeedsteerAngle,
           highspeedsteerAngleAtspeed, antiRollFrontHorizontal, antiRollRearHorizontal,
           antiRollVertical, maxspeed, currentGear, totalGears, gearShiftingDelay,
           gearShiftingThreshold, clutchInertia, direction, autoGenerateGearCurves,
           autoGenerateTargetSpeedsForChangingGear);
    FIELDS(v, minEngineSoundPitch, maxEngineSoundPitch, minEngineSoundVolume, maxEngineSoundVolume,
           permanentGas, chassis, chassisVerticalLean, chassisHorizontalLean, useDamage,
           deformableMeshFilters, randomizeVertices, damageRadius,
           minimumVertDistanceForDamagedMesh, maximumDamage, damageMultiplier,
           maximumContactSparkle);
    FIELDS(v, ABS, TCS, ESP, steeringHelper, tractionHelper, ABSThreshold, TCSThreshold,
           TCSStrength, ESPThreshold, ESPStrength, steerHelperLinearVelStrength,
           steerHelperAngularVelStrength, tractionHelperStrength, applyCounterSteering, NoS,
           useNOS);
    FIELDS(v, useTurbo, EngineHeat, dangerText, DikkatHandle, Heater, ParkPos, NullPos, reversele);
}

VDX_Settings& VDX_CarControllerV3::VDXSettings() const {
    if (VDXSettingsInstance == nullptr) {
        VDXSettingsInstance = VDX_Settings::Instance();
    }
    return *VDXSettingsInstance;
}

void VDX_CarControllerV3::Awake() {
    if (VDXSettings().overrideFixedTimeStep) {
        platform::Time::SetFixedDeltaTime(VDXSettings().fixedTimeStep);
    }
    rigid = gameObject().GetComponent<platform::Rigidbody>();
    if (!rigid) {
        // The frame and physics steps use rigid untested, so a truck without a body is switched
        // off before they can run.
        platform::Log::Error("VDX_CarControllerV3 on " + gameObject().name() +
                             " needs a Rigidbody on the same object; the truck is disabled");
        SetEnabled(false);
        return;
    }
    rigid->maxAngularVelocity = VDXSettings().maxAngularVelocity;
    allWheelColliders.clear();
    for (VDX_WheelCollider* wheel : gameObject().GetComponentsInChildren<VDX_WheelCollider>()) {
        allWheelColliders.emplace_back(wheel);
    }
    LinkModel(FrontLeftWheelCollider, FrontLeftWheelTransform);
    LinkModel(FrontRightWheelCollider, FrontRightWheelTransform);
    LinkModel(RearLeftWheelCollider, RearLeftWheelTransform);
    LinkModel(RearRightWheelCollider, RearRightWheelTransform);
    for (size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i) {
        LinkModel(ExtraRearWheelsCollider[i],
                  i < ExtraRearWheelsTransform.size() ? ExtraRearWheelsTransform[i] : nullptr);
    }
    orgSteerAngle = steerAngle;
    allContactParticles = gameObject().scene().CreateObject("All Contact Particles", &transform());
    TorqueCurve();
    CreateSounds();
    if (useDamage) {
        RecordDeformableMeshes();
    }
    if (VDXSettings().runEngineAtAwake || AIController) {
        StartEngine();
    }
    if (chassis) {
        auto* lean = chassis->GetComponent<VDX_Chassis>();
        if (lean == nullptr) {
            lean = &chassis->AddComponent<VDX_Chassis>();
        }
        if (!lean->car) {
            lean->car = this;
        }
    }
    SetBehavior();
}

// Clearing changingGear matters for a truck switched off in mid-change: while the flag is set,
// _gasInput gives no gas. Gear 0 is the first forward gear.
void VDX_CarControllerV3::OnEnable() {
    (AIController ? OnVDXAISpawned : OnVDXPlayerSpawned).Raise(*this);
    currentGear = 0;
    changingGear = false;
}

void VDX_CarControllerV3::Start() {
    // The wheels are made before the set-up below changes the settings they read.
    for (const auto& wheel : allWheelColliders) {
        if (wheel && wheel->enabled()) {
            wheel->Create();
        }
    }
    (AIController ? OnVDXAISpawned : OnVDXPlayerSpawned).Raise(*this);
    Driver = IKControl::OfDriver(gameObject().scene());
    SteerMethod(Stored::Get(keys::Steer));
    brn = gameObject().scene().Find("Kesto_Decimated");
    Qualiter(Stored::Get(keys::Qlty));
    if (COM) {
        // The marker's world position is turned into the truck's own space before it becomes the
        // balance point.
        rigid->SetCenterOfMass(transform().InverseTransformPoint(COM->position()));
    }
    useDamage = false;
    CoolerPremium();
}

// Pushes one entry per filter, empty for a missing filter or mesh, so an index in originalMeshData
// keeps matching the same index in deformableMeshFilters.
void VDX_CarControllerV3::RecordDeformableMeshes() {
    originalMeshData.clear();
    for (const auto& filter : deformableMeshFilters) {
        const platform::MeshPtr& mesh = filter ? filter->mesh() : nullptr;
        originalMeshData.push_back(mesh ? mesh->vertices() : std::vector<glm::vec3>{});
    }
}

void VDX_CarControllerV3::Update() {
    HeatCheck();
    // Without automatic gears the truck is put back in gear 0 on each frame in which reversele is
    // off.
    if (!reversele && !VDXSettings().useAutomaticGear && currentGear != 0) {
        currentGear = 0;
    }
    // AI trucks keep the inputs they were given from elsewhere. Inputs has to run before
    // SteeringLimiter and Launch, which work on this frame's values.
    if (!AIController) {
        if (canControl) {
            Inputs();
        } else {
            gasInput = 0.0f;
            brakeInput = 0.0f;
            handbrakeInput = 1.0f;
            boostInput = 1.0f;
        }
    }
    WindAndBrakeSounds();
    ResetCar();
    SteeringWheelControl();
    indicatorTimer += platform::Time::deltaTime();
    SteeringLimiter();
    Launch();
}

// Other controller types leave the inputs as they are, except that permanentGas applies to them
// too.
void VDX_CarControllerV3::Inputs() {
    const VDX_Settings& settings = VDXSettings();
    if (settings.controllerType == VDX_Settings::ControllerType::Keyboard) {
        using platform::Input;
        const float vertical = Input::GetAxis(settings.verticalInput);
        // One axis serves both pedals: at -0.4, gasInput is -0.4, which _gasInput clamps to 0, and
        // brakeInput is 0.4. At 0.7 the brake is 0.
        gasInput = vertical;
        brakeInput = platform::Clamp01(-vertical);
        handbrakeInput = Input::GetKey(settings.handbrakeKB) ? 1.0f : 0.0f;
        steerInput = Input::GetAxis(settings.horizontalInput);
        boostInput = Input::GetKey(settings.boostKB) ? 2.5f : 1.0f;
        if (Input::GetKeyDown(settings.lowBeamHeadlightsKB)) {
            lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
        }
        if (Input::GetKeyDown(settings.highBeamHeadlightsKB)) {
            highBeamHeadLightsOn = true;
        } else if (Input::GetKeyUp(settings.highBeamHeadlightsKB)) {
            highBeamHeadLightsOn = false;
        }
        if (Input::GetKeyDown(settings.startEngineKB)) {
            KillOrStartEngine();
        }
        // Pressing the key of the active signal switches it off; another indicator key switches
        // straight to its own signal.
        const auto toggle = [this](const std::string& key, IndicatorsOn state) {
            if (Input::GetKeyDown(key)) {
                indicatorsOn = indicatorsOn == state ? IndicatorsOn::Off : state;
            }
        };
        toggle(settings.rightIndicatorKB, IndicatorsOn::Right);
        toggle(settings.leftIndicatorKB, IndicatorsOn::Left);
        toggle(settings.hazardIndicatorKB, IndicatorsOn::All);
        if (Input::GetKeyDown(settings.NGear)) {
            NGear = true;
        } else if (Input::GetKeyUp(settings.NGear)) {
            NGear = false;
        }
        if (!settings.useAutomaticGear) {
            KeyboardShifting();
        }
    }
    if (permanentGas) {
        gasInput = 1.0f;
    }
}

// Gears count from 0, so with the default six the highest is 5. Shifting up while direction is -1
// goes to gear 0 rather than the next gear, and shifting down from 0 asks for -1, the first gear
// driven backwards.
void VDX_CarControllerV3::KeyboardShifting() {
    const VDX_Settings& settings = VDXSettings();
    if (platform::Input::GetKeyDown(settings.shiftGearUp) && currentGear < totalGears - 1 &&
        !changingGear) {
        StartGearChange(direction == -1 ? 0 : currentGear + 1);
    }
    if (platform::Input::GetKeyDown(settings.shiftGearDown) && currentGear >= 0) {
        StartGearChange(currentGear - 1);
    }
}

// Time counts only while the truck is slow and its roll is inside the window. After a report the
// count restarts, so a truck left lying fails the level again after three more seconds.
void VDX_CarControllerV3::ResetCar() {
    const float roll = transform().eulerAngles().z;
    const bool flipped = roll > kFlipRollMin && roll < kFlipRollMax;
    if (speed < kFlipSpeed && !rigid->isKinematic && VDXSettings().autoReset && flipped) {
        resetTime += platform::Time::deltaTime();
        if (resetTime > kFlipSeconds) {
            if (platform::GameObject* canvas = gameObject().scene().Find("Canvas")) {
                if (auto* stage = canvas->GetComponent<GameEngine>()) {
                    stage->LevelFailed();
                }
            }
            resetTime = 0.0f;
        }
    }
}

// Only a growing steering input is slowed; easing off takes effect at once. The step shrinks with
// speed: at 60 km/h it is 0.05 a frame, so full lock takes 20 frames, and at 6 km/h it is 0.5. A
// standing truck skips it, which also avoids dividing by zero.
void VDX_CarControllerV3::SteeringLimiter() {
    if (steerAngleSensitivityAdjuster && std::abs(steerInput) > std::abs(_steerInput)) {
        _steerInput = speed > 0.0f ? platform::MoveTowards(_steerInput, steerInput, 3.0f / speed)
                                   : steerInput;
    } else {
        _steerInput = steerInput;
    }
}

// A ramp from 0 to 1: full gas fills it in one second, half gas in two, and with gas below 0.1 it
// drains in one second.
void VDX_CarControllerV3::Launch() {
    const float gas = _gasInput();
    launched += gas >= 0.1f ? gas * platform::Time::deltaTime() : -platform::Time::deltaTime();
    launched = platform::Clamp01(launched);
}

void VDX_CarControllerV3::SteeringWheelControl() {
    if (!SteeringWheel || !FrontLeftWheelCollider) {
        return;
    }
    // The all-zero rotation is the unset value: the model's rest pose is taken once, so a
    // model whose rest pose is the identity does not pick up its first turn as its rest.
    if (orgSteeringWheelRot == glm::quat(0.0f, 0.0f, 0.0f, 0.0f)) {
        orgSteeringWheelRot = SteeringWheel->localRotation();
    }
    const float turn =
        FrontLeftWheelCollider->wheelCollider().steerAngle * steeringWheelAngleMultiplier;
    glm::quat around = platform::Euler(turn, 0.0f, 0.0f);
    if (steeringWheelRotateAround == SteeringWheelRotateAround::YAxis) {
        around = platform::Euler(0.0f, turn, 0.0f);
    } else if (steeringWheelRotateAround == SteeringWheelRotateAround::ZAxis) {
        around = platform::Euler(0.0f, 0.0f, turn);
    }
    // With the rest pose on the left, the turn is made about the model's own axes. At the default
    // multiplier, front wheels steered by 20 degrees turn it by 60.
    SteeringWheel->SetLocalRotation(orgSteeringWheelRot * around);
}

void VDX_CarControllerV3::FixedUpdate() {
    TorqueCurve();
    Engine();
    if (canControl) {
        GearBox();
        Clutch();
    }
    AntiRollBars();
    DriftVariables();
    RevLimiter();
    if (useNOS) {
        NOS();
    }
    if (useTurbo) {
        Turbo();
    }
    if (steeringHelper) {
        SteerHelper();
    }
    if (tractionHelper) {
        TractionHelper();
    }
    if (ESP) {
        ESPCheck();
    }
    platform::WheelHit hit;
    if (VDXSettings().behaviorType == VDX_Settings::BehaviorType::Drift &&
        GroundHit(RearLeftWheelCollider, hit)) {
        DriftTorque();
    }
}

// Gives 0 to 1. KillEngine sets fuelInput to 0 and StartEngineDelayed sets it to 1, so a stopped
// engine gets no gas; a gear change cuts it for as long as changingGear is set.
float VDX_CarControllerV3::_gasInput() const {
    if (fuelInput <= 0.25f || changingGear || cutGas) {
        return 0.0f;
    }
    return platform::Clamp01(gasInput);
}

// With fully automatic gears cutGas suspends the brake as well as the gas; with manual or
// semi-automatic gears the brake still works.
float VDX_CarControllerV3::_brakeInput() const {
    if (cutGas && VDXSettings().useAutomaticGear && !semiAutomaticGear) {
        return 0.0f;
    }
    return platform::Clamp01(brakeInput);
}

// 1 is neutral and comes back unless NoS is above 5 and the gas at least half down; with the
// keyboard's boost key held the result is then 2.5.
float VDX_CarControllerV3::_boostInput() const {
    return useNOS && NoS > 5.0f && _gasInput() >= 0.5f ? boostInput : 1.0f;
}

void VDX_CarControllerV3::StartEngine() {
    StartRoutine(StartEngineDelayed(), kStartRoutine);
}

// The engine counts as off for the first second, then engineRunning and fuelInput are set together
// so that _gasInput lets gas through. Nothing changes after the second wait; it only keeps the
// routine alive a second longer.
platform::Routine VDX_CarControllerV3::StartEngineDelayed() {
    engineRunning = false;
    onceWork = false;
    engineStartSound =
        VDX_CreateAudioSource::NewAudioSource(gameObject(), "Engine Start AudioSource", 5.0f, 10.0f,
                                              1.0f, engineStartClip, false, true, true);
    co_await platform::WaitForSeconds{1.0f};
    engineRunning = true;
    fuelInput = 1.0f;
    co_await platform::WaitForSeconds{1.0f};
}

void VDX_CarControllerV3::KillEngine() {
    engineRunning = false;
    fuelInput = 0.0f;
}

void VDX_CarControllerV3::KillOrStartEngine() {
    if (engineRunning) {
        KillEngine();
    } else {
        StartEngine();
    }
}

}  // namespace mudtruck
