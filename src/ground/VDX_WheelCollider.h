#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

class VDX_CarControllerV3;
class VDX_GroundMaterials;
class VDX_Settings;
class VDX_Skidmarks;
class WaterEffectEngine;
struct GroundMaterialFrictions;

// One wheel of the truck, beside the engine's wheel component on the same object. It pulls
// torque, brakes and steering from the controller among its parents, keeps the wheel model on
// the ground, takes its grip from the surface under it and sinks, dirties and slows the truck
// in mud.
class VDX_WheelCollider : public platform::Component {
    MUD_COMPONENT(VDX_WheelCollider)
public:
    // A mud surface is one whose forward stiffness is below this.
    static constexpr float kMudStiffness = 1.0f;
    // The radius a wheel sinks to is its firm-ground radius divided by this.
    static constexpr float kMudRadiusDivisor = 3.2f;
    // Drag each wheel adds to the truck in mud; trucks with three or more extra rear wheels
    // take the lighter step, since each of their many wheels adds one.
    static constexpr float kMudDrag = 0.32f;
    static constexpr float kMudDragManyWheels = 0.2f;
    // Seconds of screen mud each step in mud renews.
    static constexpr float kMudScreenSeconds = 5.0f;
    // Park holds the wheel with this brake torque, newton-metres: 50000 per second of a
    // 60 Hz frame. It does not shrink with shorter frames, so the truck holds at any rate.
    static constexpr float kParkBrake = 50000.0f / 60.0f;
    // Neutral leaves a trace of torque so the wheel component keeps rolling freely.
    static constexpr float kNeutralTorque = 0.01f;

    bool RotateMe = false;
    std::shared_ptr<VDX_Settings> VDXSettingsInstance;
    std::shared_ptr<VDX_GroundMaterials> VDXGroundMaterialsInstance;
    platform::Ref<platform::WheelCollider> _wheelCollider;
    platform::Ref<VDX_CarControllerV3> carController;
    platform::Ref<platform::Rigidbody> rigid;
    platform::Ref<platform::Transform> wheelModel;
    float wheelRotation = 0.0f;
    float camber = 0.0f;
    float wheelRPMToSpeed = 0.0f;
    platform::Ref<VDX_Skidmarks> skidmarks;
    float startSlipValue = 0.25f;
    int lastSkidmark = -1;
    float wheelSlipAmountForward = 0.0f;
    float wheelSlipAmountSideways = 0.0f;
    float totalSlip = 0.0f;
    float orgForwardStiffness = 1.0f;
    float orgSidewaysStiffness = 1.0f;
    platform::WheelFrictionCurve forwardFrictionCurve;
    platform::WheelFrictionCurve sidewaysFrictionCurve;
    platform::Ref<platform::AudioSource> audioSource;
    std::shared_ptr<platform::AudioClip> audioClip;
    std::vector<platform::Ref<platform::ParticleSystem>> allWheelParticles;
    // The particle system whose emission was switched last.
    platform::Ref<platform::ParticleSystem> emission;
    float tractionHelpedSidewaysStiffness = 1.0f;
    float minForwardStiffness = 0.75f;
    float maxForwardStiffness = 1.0f;
    float startRadius = 0.0f;
    float MudRadius = 0.0f;
    float minSidewaysStiffness = 0.75f;
    float maxSidewaysStiffness = 1.0f;
    std::vector<platform::MaterialPtr> myWheelMats;
    platform::Ref<platform::MeshRenderer> myWheelRenderer;
    platform::Ref<WaterEffectEngine> MudEffectEngine;
    std::vector<platform::Ref<platform::GameObject>> Camur;
    platform::Ref<platform::GameObject> CurrentCamur;
    float yukselt = 0.0f;
    bool inmud = false;

    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, RotateMe, wheelModel, camber, forwardFrictionCurve, sidewaysFrictionCurve, Camur);
    }

    // Cached on first use.
    VDX_Settings& VDXSettings();
    VDX_GroundMaterials& VDXGroundMaterials();
    // The engine's wheel component on this object, fetched on first use.
    platform::WheelCollider& wheelCollider();
    void SetWheelCollider(platform::WheelCollider& collider) { _wheelCollider = collider; }

    // Creation: runs once, from the wheel's own start or from the truck's set-up, whichever
    // comes first, so the wheels are always made before the truck applies its settings.
    void Start() override;
    void Create();
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void WheelAlign();
    void WheelCamber();
    void ApplySteering();

private:
    bool created_ = false;

    // Mud clumps kept per wheel; the oldest goes when another would pass this.
    static constexpr size_t kMaxCamur = 48;

    static platform::WheelHit GroundHit(const platform::WheelCollider& wheel);
    void FindSkidmarks();
    static platform::WheelFrictionCurve SetFrictionCurves(platform::WheelFrictionCurve curve,
                                                          float extremumSlip, float extremumValue,
                                                          float asymptoteSlip,
                                                          float asymptoteValue);
    void ApplyPreset();
    void FindGroundSound();
    void CreateGroundSound();
    void CreateParticles();
    platform::ParticleSystem* CreateParticles(const std::string& name);
    platform::Routine waitAndSearch();
    void CollectTyreMaterials(platform::MeshRenderer& renderer);

    bool IsFront();
    bool IsRear();
    bool IsExtraRear();
    void ApplyDriveTorque();
    void ApplyExtraRearTorque();
    void ApplyBrakes();
    void ApplyStabilityBrakes();
    void ApplyMotorTorque(float torque);
    bool OverTorque();
    void ApplyBrakeTorque(float brake);

    void SkidMarks();
    void Frictions();
    float MudDragStep();
    void InMud();
    void OnFirmGround();
    void MatchGround();
    bool MatchTerrainLayers(VDX_GroundMaterials& table);
    void ApplyGround(const GroundMaterialFrictions& ground, size_t index);
    void ApplyOriginalGround();
    void WriteCurves(float damp);
    void SwitchEmission(size_t index, float slip);
    void ParticlesOff();
    void Drift();

    void TyreDirt(float target, float rate);
    void Camurla();
    void KeepClump(platform::GameObject& clump);

    std::deque<platform::Ref<platform::GameObject>> clumps_;
    float mudDragAdded_ = 0.0f;
    std::vector<float> textureMix_;  // MatchTerrainLayers' scratch, kept between steps
    // The local turn and camber tilt WheelCamber last found needing no change.
    bool camberSettled_ = false;
    glm::quat settledRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float settledTilt_ = 0.0f;
};

}  // namespace mudtruck
