// What the wheel leaves behind: skid marks, surface particles, tyre dirt and mud clumps.

#include <cmath>
#include <glm/geometric.hpp>

#include "ground/VDX_WheelCollider.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "vdx/VDX_Skidmarks.h"

namespace mudtruck {

// The slip magnitudes stored here are what SwitchEmission and ParticlesOff test, so those see this
// step's values only if this runs first. They are refreshed even when there is no skidmarks
// object.
void VDX_WheelCollider::SkidMarks() {
    const platform::WheelHit hit = GroundHit(wheelCollider());
    wheelSlipAmountSideways = std::abs(hit.sidewaysSlip);
    wheelSlipAmountForward = std::abs(hit.forwardSlip);
    totalSlip = wheelSlipAmountSideways + 0.5f * wheelSlipAmountForward;
    if (!skidmarks) {
        return;
    }
    const glm::vec3 velocity = rigid->velocity();
    // With startSlipValue at 0.25, a mark needs sideways slip above 0.25 or forward slip above
    // 0.5, and the truck must move faster than 1 unit a second.
    if ((wheelSlipAmountSideways > startSlipValue ||
         wheelSlipAmountForward > 2.0f * startSlipValue) &&
        glm::length(velocity) > 1.0f) {
        // The point is pushed two frames of travel ahead: 0.4 units at speed 10 and 0.02 s. The
        // returned index is passed back next time to link the marks.
        lastSkidmark = skidmarks->AddSkidMark(
            hit.point + 2.0f * velocity * platform::Time::deltaTime(), hit.normal,
            0.5f * wheelSlipAmountForward + 0.5f * wheelSlipAmountSideways, lastSkidmark);
    } else {
        // Drops the link, so the next mark is not handed the index of an earlier skid.
        lastSkidmark = -1;
    }
}

// The index is the ground's position in the friction table, so allWheelParticles has to keep the
// same order. An index past its end clears emission and switches nothing.
void VDX_WheelCollider::SwitchEmission(size_t index, float slip) {
    emission = index < allWheelParticles.size() ? allWheelParticles[index].get() : nullptr;
    if (platform::ParticleSystem* particles = emission.get()) {
        particles->emission.enabled =
            wheelSlipAmountSideways > slip || wheelSlipAmountForward > slip;
    }
}

// Frictions calls this after the ground is matched, so it overrides SwitchEmission: with a ground
// slip of 0.1 and a start value of 0.25, a wheel slipping 0.2 ends up with its particles off.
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
    // Squaring makes left and right slides equal. At 10 units a second sideways d is 1, and with
    // the default limits the forward peak falls to 0.1 in front but 0.75 elsewhere, while the
    // sideways peak falls to 0.5 in front and 0.45 elsewhere.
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
    // The rate is a step per call, already scaled by frame time and wheel speed in the callers.
    // Blend can move either way, so a tyre below the firm-ground target gets dirtier there.
    for (const platform::MaterialPtr& material : myWheelMats) {
        material->SetFloat(
            platform::shaders::kBlend,
            platform::MoveTowards(material->GetFloat(platform::shaders::kBlend), target, rate));
    }
}

// Grows one clump at a time, and spawns a new one only when none is growing. InMud calls it only
// when Camur has entries, which the random pick depends on.
void VDX_WheelCollider::Camurla() {
    const glm::vec3 p = transform().position();
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 fwd = transform().forward();
    platform::WheelCollider& wheel = wheelCollider();
    const float r = wheel.radius;
    if (platform::GameObject* growing = CurrentCamur.get()) {
        platform::Transform& clump = growing->transform();
        // Growth follows wheel speed: at 80 rpm and 0.02 s the step is 0.2, and a standing wheel
        // adds nothing.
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
    // One tyre diameter ahead and level with the tyre's bottom: with r at 0.5, that is 1 unit
    // forward and 0.5 down.
    placement.position = p - up * r + 2.0f * r * fwd;
    placement.rotation = transform().rotation();
    platform::GameObject& clump =
        platform::ObjectCopier::Instantiate(*original, gameObject().scene(), placement);
    clump.transform().SetLocalScale(glm::vec3(0.0f));
    // Registered before the kind is chosen, so mounds and stuck clumps share the same limit.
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
    // Tested after the append, so the 49th clump pushes out the first. The entry is popped even if
    // its object is already gone.
    if (clumps_.size() > kMaxCamur) {
        if (platform::GameObject* oldest = clumps_.front().get()) {
            oldest->scene().Destroy(*oldest);
        }
        clumps_.pop_front();
    }
}

}  // namespace mudtruck
