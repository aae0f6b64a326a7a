/*
 * Sets up one wheel of a car and runs its work for each frame and physics step. Create links the
 * wheel to the car controller and rigid body above it, then prepares friction, skid marks, the
 * ground sound and particles; a routine gathers the tyre materials later. Update calls the
 * alignment, torque, steering and brake steps, and FixedUpdate the skid marks and friction. Both
 * use the controller without testing it, relying on Create having run and having disabled a wheel
 * that lacks one.
 */
#include "ground/VDX_WheelCollider.h"

#include <string>

#include "ground/MudDrag.h"
#include "ground/VDX_GroundMaterials.h"
#include "ground/WaterEffectEngine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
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

// The grip shape each behaviour gives the tyres: extremum slip, extremum value, asymptote
// slip and asymptote value of both curves, and the range of the force point distance.
struct Preset {
    float forward[4];
    float sideways[4];
    float minForcePoint;
    float maxForcePoint;
};

// Custom yields nullptr, which ApplyPreset takes to mean that the collider's own curves stay. The
// presets are static, so the returned pointer stays valid.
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

}  // namespace

platform::WheelHit VDX_WheelCollider::GroundHit(const platform::WheelCollider& wheel) {
    platform::WheelHit hit;
    wheel.GetGroundHit(hit);
    return hit;
}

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

// The object must have a WheelCollider, because the handle is dereferenced untested; Create checks
// for one before it calls this.
platform::WheelCollider& VDX_WheelCollider::wheelCollider() {
    // Asked for many times a step: one look-up of the handle while its target lives.
    if (platform::WheelCollider* wheel = _wheelCollider.get()) {
        return *wheel;
    }
    _wheelCollider = gameObject().GetComponent<platform::WheelCollider>();
    return *_wheelCollider;
}

// ---- Creation ----

void VDX_WheelCollider::Start() {
    Create();
}

// May be called ahead of Start. Whichever call comes first does the work, and later ones return at
// once, even when the first ended with the wheel disabled.
void VDX_WheelCollider::Create() {
    if (created_) {
        return;
    }
    created_ = true;
    carController = gameObject().GetComponentInParent<VDX_CarControllerV3>();
    if (carController) {
        rigid = carController->gameObject().GetComponent<platform::Rigidbody>();
    }
    // The collider is looked up directly here, since wheelCollider() would dereference a missing
    // one.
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
    // A body of 1500 gives each wheel a mass of 100.
    wheel.mass = rigid->mass / 15.0f;
    // The order matters: the collider's curves are copied first, the preset then replaces slips
    // and values but not stiffness, the stiffness is remembered as the original, and only then do
    // the curves go back to the collider.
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
        // A wheel's own source is placed at the wheel; a shared one serves several wheels and is
        // not moved to this one.
        audioSource->transform().SetPosition(transform().position());
    }
    if (!VDXSettings().dontUseAnyParticleEffects) {
        CreateParticles();
    }
    startRadius = wheel.radius;
    MudRadius = startRadius / kMudRadiusDivisor;
    StartRoutine(waitAndSearch(), "waitAndSearch");
}

// One manager serves the scene. An existing one is taken first, then a copy of the template named
// in the settings, then a bare object with just the component; wheels created later find whichever
// was made.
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
        // With no template named in the settings `problem` stays empty, and the plain manager is
        // made without an error.
        if (!problem.empty()) {
            platform::Log::Error("skid marks: " + problem + "; making a plain skid-mark manager");
        }
        skidmarks = scene.CreateObject("VDX_SkidmarksManager").AddComponent<VDX_Skidmarks>();
    }
}

// The curve comes in by value and is returned changed, so fields not set here, such as the
// stiffness, pass through.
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
    // The distance is limited, not replaced: under Racing (0.25 to 1) 0.1 becomes 0.25, while 0.6
    // stays as it is.
    wheel.forceAppPointDistance =
        platform::Clamp(wheel.forceAppPointDistance, preset->minForcePoint, preset->maxForcePoint);
    if (type == BehaviorType::Drift && carController->_wheelTypeChoise == WheelType::FWD) {
        platform::Log::Error(
            "Current behavior mode is ''Drift'', but your vehicle named " +
            carController->gameObject().name() +
            " was FWD. You have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* "
            "now. ");
        // The change is made on the car, so wheels set up after this one find RWD and do not log
        // the message again.
        carController->_wheelTypeChoise = WheelType::RWD;
    }
}

// Looks under the car for the source an earlier wheel made and creates one only if there is none.
// The path must match the container and the name the source is created under, or each wheel would
// end up with its own.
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

// Copies the named template onto this wheel with its emission off and returns the copy's particle
// system. The result is nullptr for an empty name, for a missing template, which is logged, and
// for a copy that holds no particle system.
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
        // Otherwise the particles of every ground in the table could show at once, whatever the
        // wheel stands on.
        particles->emission.enabled = false;
    }
    copy.transform().SetParent(&transform());
    // The local pose is reset after parenting because it is measured from the parent; this puts
    // the particles exactly at the wheel.
    copy.transform().SetLocalPosition(glm::vec3(0.0f));
    copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return particles;
}

// Runs half a second after Create and reads the model only then, so it works with whatever
// `wheelModel` refers to at that time. A renderer on the model's first child replaces the model's
// own in `myWheelRenderer`, but the tyre materials of both are kept.
platform::Routine VDX_WheelCollider::waitAndSearch() {
    co_await platform::WaitForSeconds{0.5f};
    platform::Transform* model = wheelModel.get();
    if (model == nullptr) {
        co_return;
    }
    if (auto* renderer = model->gameObject().GetComponent<platform::MeshRenderer>()) {
        myWheelRenderer = renderer;
    }
    // When the model has no renderer of its own, one already held in `myWheelRenderer` is searched
    // instead.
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

// Adds to `myWheelMats` without clearing it, so the calls for the model and its child build one
// list. Materials with another shader than the two-texture blend are passed over.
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
    // This wheel takes half the front left wheel's angle: 30 degrees there gives 15 here. It
    // stands before the controller check, so the wheel keeps following while the controller is
    // disabled.
    if (RotateMe && car.FrontLeftWheelCollider) {
        wheelCollider().steerAngle = car.FrontLeftWheelCollider->wheelCollider().steerAngle * 0.5f;
    }
    if (!car.enabled()) {
        return;
    }
    if (!car.sleepingRigid) {
        WheelAlign();
        // Tested again because this wheel may have been switched off during WheelAlign; no camber,
        // torque or brakes are applied then.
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

// ---- Every physics step ----

void VDX_WheelCollider::FixedUpdate() {
    if (!carController->enabled()) {
        return;
    }
    platform::WheelCollider& wheel = wheelCollider();
    // 290 rpm with a radius of 0.5 and a body scale of 1 gives 50. It is worked out before the two
    // calls below, so anything they read from it belongs to this step.
    wheelRPMToSpeed = wheel.rpm() * wheel.radius / 2.9f * rigid->transform().lossyScale().y;
    SkidMarks();
    Frictions();
}

void VDX_WheelCollider::OnDisable() {
    // A wheel that goes away in mud gives its drag back, or the truck would stay slowed.
    platform::Rigidbody* body = rigid.get();
    // The body can be unset, when Create turned the wheel off for lack of one, or already
    // destroyed, so both are ruled out before its drag is touched.
    if (inmud && body != nullptr && !body->IsDestroyed()) {
        // Cleared so that disabling the wheel again does not take the same drag off twice.
        inmud = false;
        MudDrag::Of(*body).Remove(mudDragAdded_);
    }
}

}  // namespace mudtruck
