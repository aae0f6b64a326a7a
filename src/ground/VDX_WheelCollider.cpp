#include "ground/VDX_WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "ground/MudDrag.h"
#include "ground/TerrainSurface.h"
#include "ground/VDX_GroundMaterials.h"
#include "ground/WaterEffectEngine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "truck/VDX_CarControllerV3.h"
#include "vdx/VDX_CreateAudioSource.h"
#include "vdx/VDX_Skidmarks.h"

namespace mudtruck {
namespace {

using BehaviorType = VDX_Settings::BehaviorType;
using WheelType = VDX_CarControllerV3::WheelType;

constexpr const char* kSkidSoundName = "Skid Sound AudioSource";
// A hit point this close to the origin is the engine's "no contact".
constexpr float kNoContact = 9.99999944e-11f;

// The grip shape each behaviour gives the tyres: extremum slip, extremum value, asymptote
// slip and asymptote value of both curves, and the range of the force point distance.
struct Preset {
    float forward[4];
    float sideways[4];
    float minForcePoint;
    float maxForcePoint;
};

const Preset* PresetFor(BehaviorType type) {
    static constexpr Preset kSimulator{
        {0.2f, 1.0f, 0.8f, 0.75f}, {0.25f, 1.0f, 0.5f, 0.75f}, 0.1f, 1.0f};
    static constexpr Preset kRacing{
        {0.2f, 1.0f, 0.8f, 0.75f}, {0.3f, 1.0f, 0.25f, 0.75f}, 0.25f, 1.0f};
    static constexpr Preset kSemiArcade{
        {0.2f, 2.0f, 2.0f, 2.0f}, {0.25f, 2.0f, 2.0f, 2.0f}, 0.35f, 1.0f};
    static constexpr Preset kDrift{
        {0.25f, 1.0f, 0.8f, 0.5f}, {0.4f, 1.0f, 0.5f, 0.75f}, 0.1f, 1.0f};
    static constexpr Preset kFun{{0.2f, 2.0f, 2.0f, 2.0f}, {0.25f, 2.0f, 2.0f, 2.0f}, 0.75f, 2.0f};
    switch (type) {
        case BehaviorType::Simulator:
            return &kSimulator;
        case BehaviorType::Racing:
            return &kRacing;
        case BehaviorType::SemiArcade:
            return &kSemiArcade;
        case BehaviorType::Drift:
            return &kDrift;
        case BehaviorType::Fun:
            return &kFun;
        case BehaviorType::Custom:
            break;
    }
    return nullptr;
}

bool InHierarchy(const platform::Transform& node, const platform::Transform& root) {
    return &node == &root || node.IsChildOf(root);
}

platform::WheelHit GroundHit(const platform::WheelCollider& wheel) {
    platform::WheelHit hit;
    wheel.GetGroundHit(hit);
    return hit;
}

}  // namespace

VDX_Settings& VDX_WheelCollider::VDXSettings() {
    if (VDXSettingsInstance == nullptr) {
        VDXSettingsInstance = VDX_Settings::Instance();
    }
    return *VDXSettingsInstance;
}

VDX_GroundMaterials& VDX_WheelCollider::VDXGroundMaterials() {
    if (VDXGroundMaterialsInstance == nullptr) {
        VDXGroundMaterialsInstance = VDX_GroundMaterials::Instance();
    }
    return *VDXGroundMaterialsInstance;
}

platform::WheelCollider& VDX_WheelCollider::wheelCollider() {
    if (!_wheelCollider) {
        _wheelCollider = gameObject().GetComponent<platform::WheelCollider>();
    }
    return *_wheelCollider;
}

// ---- Creation ----

void VDX_WheelCollider::Start() {
    carController = gameObject().GetComponentInParent<VDX_CarControllerV3>();
    if (carController) {
        rigid = carController->gameObject().GetComponent<platform::Rigidbody>();
    }
    if (!carController || !rigid ||
        gameObject().GetComponent<platform::WheelCollider>() == nullptr) {
        platform::Log::Error("VDX_WheelCollider '" + gameObject().name() +
                             "': needs a WheelCollider on its object and a VDX_CarControllerV3 "
                             "with a Rigidbody above it; this wheel is disabled");
        SetEnabled(false);
        return;
    }
    if (platform::GameObject* canvas = gameObject().scene().Find("Canvas")) {
        MudEffectEngine = canvas->GetComponent<WaterEffectEngine>();
    }
    if (!VDXSettings().dontUseSkidmarks) {
        FindSkidmarks();
    }
    platform::WheelCollider& wheel = wheelCollider();
    wheel.mass = rigid->mass / 15.0f;
    forwardFrictionCurve = wheel.forwardFriction;
    sidewaysFrictionCurve = wheel.sidewaysFriction;
    ApplyPreset();
    orgForwardStiffness = forwardFrictionCurve.stiffness;
    orgSidewaysStiffness = sidewaysFrictionCurve.stiffness;
    wheel.forwardFriction = forwardFrictionCurve;
    wheel.sidewaysFriction = sidewaysFrictionCurve;
    if (VDXSettings().useSharedAudioSources) {
        FindGroundSound();
    } else {
        CreateGroundSound();
        audioSource->transform().SetPosition(transform().position());
    }
    if (!VDXSettings().dontUseAnyParticleEffects) {
        CreateParticles();
    }
    startRadius = wheel.radius;
    MudRadius = startRadius / kMudRadiusDivisor;
    StartRoutine(waitAndSearch(), "waitAndSearch");
}

void VDX_WheelCollider::FindSkidmarks() {
    platform::Scene& scene = gameObject().scene();
    skidmarks = scene.FindObjectOfType<VDX_Skidmarks>();
    if (skidmarks) {
        return;
    }
    const std::string& name = VDXSettings().skidmarksManager;
    std::string problem;
    platform::GameObject* original =
        name.empty() ? nullptr : platform::TemplateLibrary::Get(name, problem);
    if (original != nullptr) {
        platform::Placement origin;
        origin.position = glm::vec3(0.0f);
        origin.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        skidmarks = platform::ObjectCopier::Instantiate(*original, scene, origin)
                        .GetComponent<VDX_Skidmarks>();
    }
    if (!skidmarks) {
        if (!problem.empty()) {
            platform::Log::Error("skid marks: " + problem + "; making a plain skid-mark manager");
        }
        skidmarks = scene.CreateObject("VDX_SkidmarksManager").AddComponent<VDX_Skidmarks>();
    }
}

platform::WheelFrictionCurve VDX_WheelCollider::SetFrictionCurves(
    platform::WheelFrictionCurve curve, float extremumSlip, float extremumValue,
    float asymptoteSlip, float asymptoteValue) {
    curve.extremumSlip = extremumSlip;
    curve.extremumValue = extremumValue;
    curve.asymptoteSlip = asymptoteSlip;
    curve.asymptoteValue = asymptoteValue;
    return curve;
}

void VDX_WheelCollider::ApplyPreset() {
    const BehaviorType type = VDXSettings().behaviorType;
    const Preset* preset = PresetFor(type);
    if (preset == nullptr) {
        return;
    }
    const float* f = preset->forward;
    const float* s = preset->sideways;
    forwardFrictionCurve = SetFrictionCurves(forwardFrictionCurve, f[0], f[1], f[2], f[3]);
    sidewaysFrictionCurve = SetFrictionCurves(sidewaysFrictionCurve, s[0], s[1], s[2], s[3]);
    platform::WheelCollider& wheel = wheelCollider();
    wheel.forceAppPointDistance =
        platform::Clamp(wheel.forceAppPointDistance, preset->minForcePoint, preset->maxForcePoint);
    if (type == BehaviorType::Drift && carController->_wheelTypeChoise == WheelType::FWD) {
        platform::Log::Error(
            "Current behavior mode is ''Drift'', but your vehicle named " +
            carController->gameObject().name() +
            " was FWD. You have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* "
            "now. ");
        carController->_wheelTypeChoise = WheelType::RWD;
    }
}

void VDX_WheelCollider::FindGroundSound() {
    const std::string path =
        std::string(VDX_CreateAudioSource::kContainerName) + "/" + kSkidSoundName;
    if (platform::Transform* found = carController->transform().Find(path)) {
        audioSource = found->gameObject().GetComponent<platform::AudioSource>();
    }
    if (!audioSource) {
        CreateGroundSound();
    }
}

void VDX_WheelCollider::CreateGroundSound() {
    audioSource =
        VDX_CreateAudioSource::NewAudioSource(carController->gameObject(), kSkidSoundName, 5.0f,
                                              50.0f, 0.0f, audioClip, true, true, false);
}

void VDX_WheelCollider::CreateParticles() {
    for (const GroundMaterialFrictions& ground : VDXGroundMaterials().frictions) {
        // Kept even when missing, so entry i of the table stays particle system i.
        allWheelParticles.emplace_back(CreateParticles(ground.groundParticles));
    }
}

platform::ParticleSystem* VDX_WheelCollider::CreateParticles(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    std::string problem;
    const platform::GameObject* original = platform::TemplateLibrary::Get(name, problem);
    if (original == nullptr) {
        platform::Log::Error("ground particles of " + gameObject().name() + ": " + problem);
        return nullptr;
    }
    platform::Placement placement;
    placement.position = transform().position();
    placement.rotation = transform().rotation();
    platform::GameObject& copy =
        platform::ObjectCopier::Instantiate(*original, gameObject().scene(), placement);
    auto* particles = copy.GetComponentInChildren<platform::ParticleSystem>();
    if (particles != nullptr) {
        particles->emission.enabled = false;
    }
    copy.transform().SetParent(&transform());
    copy.transform().SetLocalPosition(glm::vec3(0.0f));
    copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return particles;
}

platform::Routine VDX_WheelCollider::waitAndSearch() {
    co_await platform::WaitForSeconds{0.5f};
    platform::Transform* model = wheelModel.get();
    if (model == nullptr) {
        co_return;
    }
    if (auto* renderer = model->gameObject().GetComponent<platform::MeshRenderer>()) {
        myWheelRenderer = renderer;
    }
    if (myWheelRenderer) {
        CollectTyreMaterials(*myWheelRenderer);
    }
    if (model->childCount() > 0) {
        if (auto* renderer =
                model->GetChild(0).gameObject().GetComponent<platform::MeshRenderer>()) {
            myWheelRenderer = renderer;
            CollectTyreMaterials(*renderer);
        }
    }
}

void VDX_WheelCollider::CollectTyreMaterials(platform::MeshRenderer& renderer) {
    for (const platform::MaterialPtr& material : renderer.materials()) {
        if (material->shader() == platform::shaders::kBlend2Textures) {
            myWheelMats.push_back(material);
        }
    }
}

// ---- Every frame ----

void VDX_WheelCollider::Update() {
    VDX_CarControllerV3& car = *carController;
    if (RotateMe && car.FrontLeftWheelCollider) {
        wheelCollider().steerAngle = car.FrontLeftWheelCollider->wheelCollider().steerAngle * 0.5f;
    }
    if (!car.enabled()) {
        return;
    }
    if (!car.sleepingRigid) {
        WheelAlign();
        if (!enabled()) {
            return;
        }
        WheelCamber();
    }
    ApplyDriveTorque();
    if (IsFront()) {
        ApplySteering();
    }
    ApplyBrakes();
    if (car.ESP) {
        ApplyStabilityBrakes();
    }
}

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
    ApplyExtraRearTorque();
}

// In AWD an extra rear wheel applies torque twice; the full one is what stays.
void VDX_WheelCollider::ApplyExtraRearTorque() {
    VDX_CarControllerV3& car = *carController;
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
    const float brake = car.brakeTorque * platform::Clamp(car._brakeInput(), 0.0f, 1.0f);
    ApplyBrakeTorque(IsFront() ? brake : brake * 0.5f);
}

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

void VDX_WheelCollider::ApplyMotorTorque(float torque) {
    VDX_CarControllerV3& car = *carController;
    platform::WheelCollider& wheel = wheelCollider();
    if (car.TCS) {
        const platform::WheelHit hit = GroundHit(wheel);
        if (std::abs(wheel.rpm()) < 100.0f) {
            car.TCSAct = false;
        } else {
            const float s = hit.forwardSlip * torque * car.TCSStrength;
            if (hit.forwardSlip > 0.25f) {
                car.TCSAct = true;
                torque -= platform::Clamp(s, 0.0f, car.engineTorque);
            } else {
                car.TCSAct = false;
                torque += platform::Clamp(s, -car.engineTorque, 0.0f);
            }
        }
    }
    if (OverTorque()) {
        torque = 0.0f;
    }
    const auto gear = size_t(car.currentGear);
    const float dir = float(car.direction);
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
    wheelCollider().steerAngle =
        platform::Clamp(car.steerAngle * x, -car.steerAngle, car.steerAngle);
}

void VDX_WheelCollider::ApplyBrakeTorque(float brake) {
    VDX_CarControllerV3& car = *carController;
    platform::WheelCollider& wheel = wheelCollider();
    if (car.ABS && car.handbrakeInput <= 0.1f) {
        const float slip = GroundHit(wheel).forwardSlip;
        if (platform::Clamp(brake, 0.0f, 1.0f) * std::abs(slip) >= car.ABSThreshold) {
            car.ABSAct = true;
            brake = 0.0f;
        } else {
            car.ABSAct = false;
        }
    }
    if (car.ParkPos) {
        brake = platform::Time::deltaTime() * kParkBrake;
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
    bool grounded = false;
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(
             centre, -up, (wheel.suspensionDistance + wheel.radius) * scale,
             platform::Physics::kDefaultRaycastLayers, platform::QueryTriggerInteraction::Ignore)) {
        const platform::Collider* other = hit.collider.get();
        if (other != nullptr && !other->isTrigger &&
            !InHierarchy(other->transform(), carController->transform())) {
            model.SetPosition(hit.point + up * wheel.radius * scale);
            grounded = true;
            break;
        }
    }
    if (!grounded) {
        model.SetPosition(centre - up * wheel.suspensionDistance * scale);
    }
    // Kept within one turn: the angle only matters modulo 360 and stays precise that way.
    wheelRotation =
        platform::Repeat(wheelRotation + wheel.rpm() * 6.0f * platform::Time::deltaTime(), 360.0f);
    model.SetRotation(t.rotation() * platform::Euler(wheelRotation, wheel.steerAngle, 0.0f));
}

void VDX_WheelCollider::WheelCamber() {
    platform::Transform& t = transform();
    glm::vec3 euler = t.localEulerAngles();
    euler.z = t.localPosition().x < 0.0f ? -camber : camber;
    const glm::quat rotation = platform::Euler(euler);
    // Only a real change is written: a moved wheel makes the physics refresh the body.
    if (platform::Angle(rotation, t.localRotation()) > 1e-3f) {
        t.SetLocalRotation(rotation);
    }
}

// ---- Every physics step ----

void VDX_WheelCollider::FixedUpdate() {
    if (!carController->enabled()) {
        return;
    }
    platform::WheelCollider& wheel = wheelCollider();
    wheelRPMToSpeed = wheel.rpm() * wheel.radius / 2.9f * rigid->transform().lossyScale().y;
    SkidMarks();
    Frictions();
}

void VDX_WheelCollider::OnDisable() {
    // A wheel that goes away in mud gives its drag back, or the truck would stay slowed.
    platform::Rigidbody* body = rigid.get();
    if (inmud && body != nullptr && !body->IsDestroyed()) {
        inmud = false;
        MudDrag::Of(*body).Remove(mudDragAdded_);
    }
}

void VDX_WheelCollider::SkidMarks() {
    const platform::WheelHit hit = GroundHit(wheelCollider());
    wheelSlipAmountSideways = std::abs(hit.sidewaysSlip);
    wheelSlipAmountForward = std::abs(hit.forwardSlip);
    totalSlip = wheelSlipAmountSideways + 0.5f * wheelSlipAmountForward;
    if (!skidmarks) {
        return;
    }
    const glm::vec3 velocity = rigid->velocity();
    if ((wheelSlipAmountSideways > startSlipValue ||
         wheelSlipAmountForward > 2.0f * startSlipValue) &&
        glm::length(velocity) > 1.0f) {
        lastSkidmark = skidmarks->AddSkidMark(
            hit.point + 2.0f * velocity * platform::Time::deltaTime(), hit.normal,
            0.5f * wheelSlipAmountForward + 0.5f * wheelSlipAmountSideways, lastSkidmark);
    } else {
        lastSkidmark = -1;
    }
}

void VDX_WheelCollider::Frictions() {
    // Decided by the surface the previous step matched.
    if (forwardFrictionCurve.stiffness < kMudStiffness) {
        InMud();
    } else {
        OnFirmGround();
    }
    MatchGround();
    if (!VDXSettings().dontUseAnyParticleEffects) {
        ParticlesOff();
    }
}

float VDX_WheelCollider::MudDragStep() {
    return carController->ExtraRearWheelsCollider.size() < 3 ? kMudDrag : kMudDragManyWheels;
}

void VDX_WheelCollider::InMud() {
    platform::WheelCollider& wheel = wheelCollider();
    const float dt = platform::Time::deltaTime();
    const float turning = std::abs(wheel.rpm()) / 80.0f;
    if (!Camur.empty()) {
        Camurla();
    }
    wheel.radius = platform::MoveTowards(wheel.radius, MudRadius, dt * turning);
    WaterEffectEngine* screen = MudEffectEngine.get();
    if (screen != nullptr) {
        screen->MudTimer = kMudScreenSeconds;
    }
    if (!inmud) {
        inmud = true;
        if (screen != nullptr) {
            screen->Mud = true;
            screen->Muddy = true;
        }
        mudDragAdded_ = MudDragStep();
        MudDrag::Of(*rigid).Add(mudDragAdded_);
    }
    TyreDirt(1.0f, dt * turning);
    if (platform::AudioSource* source = audioSource.get()) {
        if (source->clip() != audioClip.get()) {
            source->SetClip(audioClip);
        }
        if (!source->isPlaying()) {
            source->Play();
        }
        // A faster-spinning wheel is louder and lower.
        source->volume = std::abs(wheel.rpm() / 160.0f);
        source->pitch = 1.0f + (0.8f - 1.0f) * platform::Clamp01(source->volume);
    }
}

void VDX_WheelCollider::OnFirmGround() {
    platform::WheelCollider& wheel = wheelCollider();
    const float dt = platform::Time::deltaTime();
    TyreDirt(0.4f, (dt / 60.0f) * (std::abs(wheel.rpm()) / 80.0f));
    wheel.radius = platform::MoveTowards(wheel.radius, startRadius, dt);
    if (inmud) {
        inmud = false;
        // What this wheel added, even if the number of extra wheels changed meanwhile.
        MudDrag::Of(*rigid).Remove(mudDragAdded_);
    }
    if (platform::AudioSource* source = audioSource.get()) {
        source->volume += (0.0f - source->volume) * platform::Clamp01(dt * 5.0f);
        if (source->volume <= 0.05f && source->isPlaying()) {
            source->Stop();
        }
    }
}

void VDX_WheelCollider::MatchGround() {
    VDX_GroundMaterials& table = VDXGroundMaterials();
    const platform::WheelHit hit = GroundHit(wheelCollider());
    const platform::Collider* ground = hit.collider.get();
    const bool contact = ground != nullptr && glm::dot(hit.point, hit.point) >= kNoContact;
    const platform::PhysicMaterial* material = contact ? ground->sharedMaterial.get() : nullptr;
    bool matched = false;
    for (size_t i = 0; i < table.frictions.size(); ++i) {
        const GroundMaterialFrictions& entry = table.frictions[i];
        if (material != nullptr && material == entry.groundMaterial.get()) {
            ApplyGround(entry, i);
            matched = true;
        }
    }
    if (!matched && table.useTerrainSplatMapForGroundFrictions && material != nullptr &&
        material == table.terrainPhysicMaterial.get()) {
        matched = MatchTerrainLayers(table);
    }
    if (!matched) {
        ApplyOriginalGround();
    }
}

bool VDX_WheelCollider::MatchTerrainLayers(VDX_GroundMaterials& table) {
    std::vector<float> mix;
    if (platform::Terrain* terrain = TerrainSurface::ActiveTerrain(gameObject().scene())) {
        mix = TerrainSurface::GetTextureMix(*terrain, transform().position());
    }
    bool matched = false;
    for (size_t k = 0; k < table.terrainSplatMapIndex.size() && k < mix.size(); ++k) {
        const int index = table.terrainSplatMapIndex[k];
        if (mix[k] > 0.5f && index >= 0 && size_t(index) < table.frictions.size()) {
            ApplyGround(table.frictions[size_t(index)], size_t(index));
            matched = true;
        }
    }
    return matched;
}

void VDX_WheelCollider::ApplyGround(const GroundMaterialFrictions& ground, size_t index) {
    forwardFrictionCurve.stiffness = ground.forwardStiffness;
    sidewaysFrictionCurve.stiffness = ground.sidewaysStiffness * tractionHelpedSidewaysStiffness;
    WriteCurves(ground.damp);
    audioClip = ground.groundSound;
    if (!VDXSettings().dontUseAnyParticleEffects) {
        SwitchEmission(index, ground.slip);
    }
}

void VDX_WheelCollider::ApplyOriginalGround() {
    const GroundMaterialFrictions& first = VDXGroundMaterials().frictions.front();
    forwardFrictionCurve.stiffness = orgForwardStiffness;
    sidewaysFrictionCurve.stiffness = orgSidewaysStiffness * tractionHelpedSidewaysStiffness;
    WriteCurves(first.damp);
    audioClip = first.groundSound;
    if (!VDXSettings().dontUseAnyParticleEffects) {
        SwitchEmission(0, first.slip);
    }
}

void VDX_WheelCollider::WriteCurves(float damp) {
    if (VDXSettings().behaviorType == BehaviorType::Drift) {
        Drift();
    }
    platform::WheelCollider& wheel = wheelCollider();
    wheel.forwardFriction = forwardFrictionCurve;
    wheel.sidewaysFriction = sidewaysFrictionCurve;
    wheel.wheelDampingRate = damp;
}

void VDX_WheelCollider::SwitchEmission(size_t index, float slip) {
    emission = index < allWheelParticles.size() ? allWheelParticles[index].get() : nullptr;
    if (platform::ParticleSystem* particles = emission.get()) {
        particles->emission.enabled =
            wheelSlipAmountSideways > slip || wheelSlipAmountForward > slip;
    }
}

void VDX_WheelCollider::ParticlesOff() {
    if (wheelSlipAmountSideways > startSlipValue || wheelSlipAmountForward > startSlipValue) {
        return;
    }
    for (const auto& particles : allWheelParticles) {
        if (particles) {
            particles->emission.enabled = false;
        }
    }
}

void VDX_WheelCollider::Drift() {
    const glm::vec3 v = transform().InverseTransformDirection(rigid->velocity());
    const float d = v.x * v.x / 100.0f;
    const bool front = IsFront();
    forwardFrictionCurve.extremumValue =
        platform::Clamp(1.0f - d, front ? 0.1f : 0.75f, maxForwardStiffness);
    forwardFrictionCurve.asymptoteValue =
        platform::Clamp(0.75f - 0.5f * d, front ? 0.1f : 0.75f, minForwardStiffness);
    sidewaysFrictionCurve.extremumValue =
        platform::Clamp(1.0f - d, front ? 0.5f : 0.45f, maxSidewaysStiffness);
    sidewaysFrictionCurve.asymptoteValue =
        platform::Clamp(0.75f - 0.5f * d, front ? 0.5f : 0.45f, minSidewaysStiffness);
}

// ---- Tyre dirt and mud clumps ----

void VDX_WheelCollider::TyreDirt(float target, float rate) {
    // Judged by the first material alone, so the set moves together.
    if (myWheelMats.empty() || myWheelMats.front()->GetFloat(platform::shaders::kBlend) == target) {
        return;
    }
    for (const platform::MaterialPtr& material : myWheelMats) {
        material->SetFloat(
            platform::shaders::kBlend,
            platform::MoveTowards(material->GetFloat(platform::shaders::kBlend), target, rate));
    }
}

void VDX_WheelCollider::Camurla() {
    const glm::vec3 p = transform().position();
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 fwd = transform().forward();
    platform::WheelCollider& wheel = wheelCollider();
    const float r = wheel.radius;
    if (platform::GameObject* growing = CurrentCamur.get()) {
        platform::Transform& clump = growing->transform();
        const float step = platform::Time::deltaTime() * (std::abs(wheel.rpm()) / 80.0f) * 10.0f;
        clump.SetLocalScale(platform::MoveTowards(clump.localScale(), glm::vec3(yukselt), step));
        if (glm::distance(clump.position(), p) > 1.5f) {
            CurrentCamur = nullptr;  // left behind as a mound
        }
        return;
    }
    const platform::GameObject* original =
        Camur[size_t(platform::Random::Range(0, int(Camur.size())))].get();
    if (original == nullptr) {
        return;
    }
    platform::Placement placement;
    placement.position = p - up * r + 2.0f * r * fwd;
    placement.rotation = transform().rotation();
    platform::GameObject& clump =
        platform::ObjectCopier::Instantiate(*original, gameObject().scene(), placement);
    clump.transform().SetLocalScale(glm::vec3(0.0f));
    KeepClump(clump);
    if (platform::Random::Range(0, 2) == 1) {
        yukselt = platform::Random::Range(0.6f, 1.0f);
        CurrentCamur = clump;
        return;
    }
    // A small clump sticks to the tyre and turns with it.
    yukselt = platform::Random::Range(0.2f, 0.4f);
    clump.transform().SetPosition(p - up * 0.48f);
    clump.transform().SetLocalScale(glm::vec3(yukselt));
    if (wheelModel) {
        clump.transform().SetParent(wheelModel.get());
    }
}

void VDX_WheelCollider::KeepClump(platform::GameObject& clump) {
    clumps_.emplace_back(clump);
    if (clumps_.size() > kMaxCamur) {
        if (platform::GameObject* oldest = clumps_.front().get()) {
            oldest->scene().Destroy(*oldest);
        }
        clumps_.pop_front();
    }
}

}  // namespace mudtruck
