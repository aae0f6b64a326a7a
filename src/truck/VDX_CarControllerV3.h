#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "truck/AnimationCurve.h"
#include "truck/VDX_Settings.h"
#include "truck/VehicleEvent.h"

namespace platform {
class AudioClip;
class AudioSource;
class MeshFilter;
class ParticleSystem;
class Rigidbody;
class Text;
struct WheelHit;
}  // namespace platform

namespace mudtruck {

class IKControl;
class VDX_Camera;
class VDX_WheelCollider;

// The truck: turns throttle, brake, steering and handbrake into engine speed, gear and drive
// torque for its wheels, and carries the truck's game state (heat, lever, drive mode).
// The wheels (VDX_WheelCollider) pull their torques from the fields below every frame.
// Speeds are km/h, engine speed revolutions per minute, angles degrees.
class VDX_CarControllerV3 : public platform::Component {
    MUD_COMPONENT(VDX_CarControllerV3)
public:
    enum class WheelType { FWD, RWD, AWD, BIASED };

    // Engine heat above which the dashboard warns, and above which the engine dies.
    static constexpr float kWarningHeat = 450.0f;
    static constexpr float kFailureHeat = 500.0f;
    enum class SteeringWheelRotateAround { XAxis, YAxis, ZAxis };
    enum class IndicatorsOn { Off, Right, Left, All };

    static constexpr const char* kGearRoutine = "ChangingGear";
    static constexpr const char* kStartRoutine = "StartEngineDelayed";

    // Raised when a truck is enabled and again before its first frame; the on-screen
    // controls and cameras collect the trucks of the scene from it.
    static VehicleEvent<VDX_CarControllerV3> OnVDXPlayerSpawned;
    static VehicleEvent<VDX_CarControllerV3> OnVDXAISpawned;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    // The operations GearKnob, ChangeWheel, SteerMethod, Qualiter, CoolerPremium and the heat
    // rules live in VDX_CarControllerV3_Lever.cpp and VDX_CarControllerV3_Heat.cpp.
    void StartEngine();
    void KillEngine();
    void KillOrStartEngine();
    void TorqueCurve();
    // Gear lever: 0 park, 1 reverse, 2 neutral, 3 drive.
    void GearKnob(int pos);
    // Drive selector: 1 four-wheel drive, anything else two-wheel drive.
    void ChangeWheel(int IO);
    // 0 on-screen steering wheel, 1 left/right buttons, anything else tilt.
    void SteerMethod(int x);
    // Quality level 0..3.
    void Qualiter(int x);
    void CoolerPremium();
    // Called by every driven wheel after it has set its motor torque.
    void ApplyEngineSound(float input);

    // Gear change to `gear` (-1: first gear backwards); start with kGearRoutine as name.
    platform::Routine ChangingGear(int gear);
    platform::Routine StartEngineDelayed();

    // Effective inputs, as the wheels use them.
    float _gasInput() const;
    float _brakeInput() const;
    float _boostInput() const;
    // The shared settings asset, cached on first use.
    VDX_Settings& VDXSettings() const;

private:
    mutable std::shared_ptr<VDX_Settings> VDXSettingsInstance;
    platform::Ref<platform::Rigidbody> rigid;

public:
    bool sleepingRigid = false;
    bool AIController = false;

    platform::Ref<platform::Transform> FrontLeftWheelTransform;
    platform::Ref<platform::Transform> FrontRightWheelTransform;
    platform::Ref<platform::Transform> RearLeftWheelTransform;
    platform::Ref<platform::Transform> RearRightWheelTransform;
    platform::Ref<VDX_WheelCollider> FrontLeftWheelCollider;
    platform::Ref<VDX_WheelCollider> FrontRightWheelCollider;
    platform::Ref<VDX_WheelCollider> RearLeftWheelCollider;
    platform::Ref<VDX_WheelCollider> RearRightWheelCollider;
    std::vector<platform::Ref<VDX_WheelCollider>> allWheelColliders;
    std::vector<platform::Ref<platform::Transform>> ExtraRearWheelsTransform;
    std::vector<platform::Ref<VDX_WheelCollider>> ExtraRearWheelsCollider;
    bool applyEngineTorqueToExtraRearWheelColliders = true;

    platform::Ref<platform::Transform> SteeringWheel;

private:
    glm::quat orgSteeringWheelRot{0.0f, 0.0f, 0.0f, 0.0f};

public:
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
    float steeringWheelAngleMultiplier = 3.0f;

    WheelType _wheelTypeChoise = WheelType::RWD;
    float biasedWheelTorque = 100.0f;
    platform::Ref<platform::Transform> COM;
    bool canControl = true;
    bool engineRunning = false;
    bool semiAutomaticGear = false;

    std::vector<AnimationCurve> engineTorqueCurve;
    std::vector<float> targetSpeedForGear;
    std::vector<float> maxSpeedForGear;
    float engineTorque = 2000.0f;
    float brakeTorque = 2000.0f;
    float maxEngineRPM = 7000.0f;
    float minEngineRPM = 1000.0f;
    float engineInertia = 1.0f;
    bool useRevLimiter = true;
    bool useExhaustFlame = true;
    bool useClutchMarginAtFirstGear = true;
    bool steerAngleSensitivityAdjuster = false;
    float steerAngle = 40.0f;
    float highspeedsteerAngle = 15.0f;
    float highspeedsteerAngleAtspeed = 100.0f;
    float antiRollFrontHorizontal = 5000.0f;
    float antiRollRearHorizontal = 5000.0f;
    float antiRollVertical = 0.0f;

private:
    platform::Ref<IKControl> Driver;

public:
    float speed = 0.0f;
    float orgMaxSpeed = 0.0f;
    float maxspeed = 220.0f;

private:
    float resetTime = 0.0f;
    float orgSteerAngle = 0.0f;

public:
    float fuelInput = 0.0f;
    int currentGear = 0;
    int totalGears = 6;
    float gearShiftingDelay = 0.35f;
    float gearShiftingThreshold = 0.85f;
    float clutchInertia = 0.25f;

private:
    float orgGearShiftingThreshold = 0.0f;

public:
    bool changingGear = false;
    bool NGear = false;
    int direction = 1;
    float launched = 0.0f;
    bool autoGenerateGearCurves = true;
    bool autoGenerateTargetSpeedsForChangingGear = true;

private:
    platform::Ref<platform::AudioSource> engineStartSound;

public:
    std::shared_ptr<platform::AudioClip> engineStartClip;
    platform::Ref<platform::AudioSource> engineSoundOn;
    std::shared_ptr<platform::AudioClip> engineClipOn;

private:
    platform::Ref<platform::AudioSource> engineSoundOff;

public:
    std::shared_ptr<platform::AudioClip> engineClipOff;

private:
    platform::Ref<platform::AudioSource> engineSoundIdle;

public:
    std::shared_ptr<platform::AudioClip> engineClipIdle;

private:
    platform::Ref<platform::AudioSource> gearShiftingSound;
    platform::Ref<platform::AudioSource> crashSound;
    platform::Ref<platform::AudioSource> reversingSound;
    platform::Ref<platform::AudioSource> windSound;
    platform::Ref<platform::AudioSource> brakeSound;
    platform::Ref<platform::AudioSource> NOSSound;
    platform::Ref<platform::AudioSource> turboSound;
    platform::Ref<platform::AudioSource> blowSound;

public:
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float minEngineSoundVolume = 0.05f;
    float maxEngineSoundVolume = 0.85f;

private:
    platform::Ref<platform::GameObject> allContactParticles;

public:
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float clutchInput = 0.0f;
    float handbrakeInput = 0.0f;
    float boostInput = 1.0f;
    bool cutGas = false;
    float idleInput = 0.0f;
    bool permanentGas = false;
    float _steerInput = 0.0f;
    float engineRPM = 0.0f;
    float rawEngineRPM = 0.0f;

    platform::Ref<platform::GameObject> chassis;
    float chassisVerticalLean = 4.0f;
    float chassisHorizontalLean = 4.0f;
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;
    float indicatorTimer = 0.0f;

    bool useDamage = true;
    // Undeformed vertices of each deformable mesh, recorded at creation.
    std::vector<std::vector<glm::vec3>> originalMeshData;
    std::vector<platform::Ref<platform::MeshFilter>> deformableMeshFilters;
    float randomizeVertices = 1.0f;
    float damageRadius = 0.5f;
    float minimumVertDistanceForDamagedMesh = 0.002f;
    bool repaired = true;
    float maximumDamage = 0.5f;

private:
    float minimumCollisionForce = 2.5f;

public:
    float damageMultiplier = 1.0f;
    int maximumContactSparkle = 5;
    std::vector<platform::Ref<platform::ParticleSystem>> contactSparkeList;
    bool repairNow = false;
    glm::vec3 localVector{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

private:
    float oldRotation = 0.0f;

public:
    platform::Ref<platform::Transform> velocityDirection;
    platform::Ref<platform::Transform> steeringDirection;
    float velocityAngle = 0.0f;

private:
    float angle = 0.0f;
    float angularVelo = 0.0f;

public:
    bool ABS = true;
    bool TCS = true;
    bool ESP = true;
    bool steeringHelper = true;
    bool tractionHelper = true;
    float ABSThreshold = 0.35f;
    float TCSThreshold = 0.25f;
    float TCSStrength = 1.0f;
    float ESPThreshold = 0.25f;
    float ESPStrength = 0.25f;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    bool ABSAct = false;
    bool TCSAct = false;
    bool ESPAct = false;
    bool overSteering = false;
    bool underSteering = false;
    float driftAngle = 0.0f;
    bool driftingNow = false;
    bool applyCounterSteering = true;
    float frontSlip = 0.0f;
    float rearSlip = 0.0f;

    float turboBoost = 0.0f;
    float NoS = 100.0f;

private:
    float NoSConsumption = 25.0f;
    float NoSRegenerateTime = 10.0f;

public:
    bool useNOS = false;
    bool useTurbo = false;

private:
    platform::Ref<VDX_Camera> carCamera;

public:
    float EngineHeat = 0.0f;

private:
    platform::Ref<platform::GameObject> brn;
    bool onceWork = false;

public:
    platform::Ref<platform::Text> dangerText;
    platform::Ref<platform::GameObject> DikkatHandle;

private:
    float coolercount = 0.0f;

public:
    float Heater = 0.0f;
    bool ParkPos = false;
    bool NullPos = false;
    bool reversele = false;

private:
    // Creation.
    void CreateSounds();
    void FillMissingClips();
    void RecordDeformableMeshes();
    void SetBehavior();

    // Every frame.
    void Inputs();
    void KeyboardShifting();
    void ResetCar();
    void SteeringWheelControl();
    void WindAndBrakeSounds();
    void SteeringLimiter();
    void Launch();
    // Heat rules: the frame's overheat checks and the physics step's heat update.
    void HeatCheck();
    void HeatStep();

    // Every physics step.
    void Engine();
    void EngineSpeed();
    void GearBox();
    void ReversingSound();
    void Clutch();
    float FirstGearClutchTarget() const;
    void RevLimiter();
    void AntiRollBars();
    void AntiRollBar(const platform::Ref<VDX_WheelCollider>& a,
                     const platform::Ref<VDX_WheelCollider>& b, float stiffness);
    void DriftVariables();
    void NOS();
    void Turbo();
    void SteerHelper();
    void TractionHelper();
    void ESPCheck();
    void DriftTorque();
    void StartGearChange(int gear);
    // The driver figure and its hand IK, on or off with the quality level.
    void ShowDriver(bool shown);
    // False (and `hit` untouched) for a missing wheel or one in the air.
    static bool GroundHit(const platform::Ref<VDX_WheelCollider>& wheel, platform::WheelHit& hit);
    float CurrentGearTopSpeed() const;

    // Collisions.
    void CollisionSound(const platform::Collision& collision);
    void TellCamera(const platform::Collision& collision);
};

}  // namespace mudtruck
