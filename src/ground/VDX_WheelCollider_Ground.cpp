// The wheel on its ground: friction from the ground material, mud sinking and drag.

#include <cmath>
#include <glm/geometric.hpp>

#include "ground/MudDrag.h"
#include "ground/TerrainSurface.h"
#include "ground/VDX_GroundMaterials.h"
#include "ground/VDX_WheelCollider.h"
#include "ground/WaterEffectEngine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

namespace {

using BehaviorType = VDX_Settings::BehaviorType;

// A hit point this close to the origin is the engine's "no contact".
constexpr float kNoContact = 9.99999944e-11f;

}  // namespace

// The order matters: MatchGround overwrites the stiffness tested here, so a change of surface
// alters sinking, drag and sound one step later. ParticlesOff comes last because matching may
// switch emission on.
void VDX_WheelCollider::Frictions() {
    // Decided by the surface the previous step matched.
    if (forwardFrictionCurve.stiffness < kMudStiffness) {
        InMud();
    } else {
        OnFirmGround();
    }
    MatchGround();
    if (!VDXSettings().dontUseAnyParticleEffects) {
        // A wheel made while particles were off gets them once the quality allows.
        if (allWheelParticles.empty()) {
            CreateParticles();
        }
        ParticlesOff();
    }
}

// Each muddy wheel adds this much: a truck with four wheels in mud gets 1.28 in total, and one
// with four extra wheels gets 8 times 0.2, or 1.6.
float VDX_WheelCollider::MudDragStep() {
    return carController->ExtraRearWheelsCollider.size() < 3 ? kMudDrag : kMudDragManyWheels;
}

void VDX_WheelCollider::InMud() {
    platform::WheelCollider& wheel = wheelCollider();
    const float dt = platform::Time::deltaTime();
    // Equals 1 at 80 rpm. Sinking and dirtying are both scaled by it, so a wheel standing still in
    // mud does neither.
    const float turning = std::abs(wheel.rpm()) / 80.0f;
    if (!Camur.empty()) {
        Camurla();
    }
    // At 160 rpm and 0.02 s the radius shrinks by 0.04, until it reaches MudRadius.
    wheel.radius = platform::MoveTowards(wheel.radius, MudRadius, dt * turning);
    WaterEffectEngine* screen = MudEffectEngine.get();
    if (screen != nullptr) {
        screen->MudTimer = kMudScreenSeconds;
    }
    // Runs once on entering mud, or the drag would grow every step. The amount is remembered so
    // that OnFirmGround takes off exactly what was added.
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
        // Set only when it differs, so a clip already playing is left alone. audioClip comes from
        // the ground matched in the previous step.
        if (source->clip() != audioClip.get()) {
            source->SetClip(audioClip);
        }
        if (!source->isPlaying()) {
            source->Play();
        }
        // A faster-spinning wheel is louder and lower.
        source->volume = std::abs(wheel.rpm() / 160.0f);
        // At 80 rpm the volume is 0.5 and the pitch 0.9. The clamp stops the pitch at 0.8 once the
        // wheel passes 160 rpm.
        source->pitch = 1.0f + (0.8f - 1.0f) * platform::Clamp01(source->volume);
    }
}

void VDX_WheelCollider::OnFirmGround() {
    platform::WheelCollider& wheel = wheelCollider();
    const float dt = platform::Time::deltaTime();
    // Cleaning is 60 times slower than dirtying: at 80 rpm, going from 1 down to 0.4 takes 36
    // seconds.
    TyreDirt(0.4f, (dt / 60.0f) * (std::abs(wheel.rpm()) / 80.0f));
    // Recovers at one unit a second whatever the wheel speed, so even a standing wheel rises back
    // to its full radius.
    wheel.radius = platform::MoveTowards(wheel.radius, startRadius, dt);
    if (inmud) {
        inmud = false;
        // What this wheel added, even if the number of extra wheels changed meanwhile.
        MudDrag::Of(*rigid).Remove(mudDragAdded_);
    }
    if (platform::AudioSource* source = audioSource.get()) {
        // At 0.02 s each step removes a tenth of the volume. The clamp keeps a frame longer than
        // 0.2 s from pushing it below zero, and the cut-off at 0.05 ends a fade that would
        // otherwise only approach silence.
        source->volume += (0.0f - source->volume) * platform::Clamp01(dt * 5.0f);
        if (source->volume <= 0.05f && source->isPlaying()) {
            source->Stop();
        }
    }
}

// Tries the collider's material against the table first, then the terrain layers, then falls back
// to the wheel's own stiffness. Without contact the material is null and the fallback applies.
void VDX_WheelCollider::MatchGround() {
    VDX_GroundMaterials& table = VDXGroundMaterials();
    const platform::WheelHit hit = GroundHit(wheelCollider());
    const platform::Collider* ground = hit.collider.get();
    const bool contact = ground != nullptr && glm::dot(hit.point, hit.point) >= kNoContact;
    const platform::PhysicMaterial* material = contact ? ground->sharedMaterial.get() : nullptr;
    bool matched = false;
    for (size_t i = 0; i < table.frictions.size(); ++i) {
        const GroundMaterialFrictions& entry = table.frictions[i];
        // The null test keeps a ground without a material from matching a table entry that has
        // none either. The loop does not stop at a match, so of two entries sharing a material the
        // later one wins.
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
    std::vector<float>& mix = textureMix_;
    // The buffer is reused between steps; without clearing it, a scene with no active terrain
    // would be matched on an old mix.
    mix.clear();
    if (platform::Terrain* terrain = TerrainSurface::ActiveTerrain(gameObject().scene())) {
        TerrainSurface::GetTextureMix(*terrain, transform().position(), mix);
    }
    bool matched = false;
    for (size_t k = 0; k < table.terrainSplatMapIndex.size() && k < mix.size(); ++k) {
        const int index = table.terrainSplatMapIndex[k];
        // A layer must cover more than half, so an even 0.5/0.5 blend matches nothing and gets the
        // original friction. The sign is tested before the cast, which would turn a negative index
        // into a huge one.
        if (mix[k] > 0.5f && index >= 0 && size_t(index) < table.frictions.size()) {
            ApplyGround(table.frictions[size_t(index)], size_t(index));
            matched = true;
        }
    }
    return matched;
}

// The stiffness must be set before WriteCurves copies the curves to the wheel. A forwardStiffness
// of 0.6 is below kMudStiffness, so the next step runs InMud.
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
    // Damping, sound and slip limit are borrowed from the first entry, so the table must not be
    // empty: front() on an empty vector is undefined.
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
    // Drift reshapes the curves' values but not their stiffness, and must run before the copies
    // below for the wheel to receive them.
    if (VDXSettings().behaviorType == BehaviorType::Drift) {
        Drift();
    }
    platform::WheelCollider& wheel = wheelCollider();
    wheel.forwardFriction = forwardFrictionCurve;
    wheel.sidewaysFriction = sidewaysFrictionCurve;
    wheel.wheelDampingRate = damp;
}

}  // namespace mudtruck
