#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace mudtruck {

class VDX_CarControllerV3;

// The exhaust smoke on the particle system of its own object: a thin trail, thickening with
// the engine speed in first gear, reverse and four-wheel drive.
class Exhaust : public platform::Component {
    MUD_COMPONENT(Exhaust)
public:
    static constexpr float kBaseRate = 5.0f;
    static constexpr float kRevRate = 40.0f;
    static constexpr float kRevScale = 4000.0f;

    void Start() override;
    void Update() override;

    // Particles per second.
    static float EmissionRate(int currentGear, float engineRPM);

private:
    platform::Ref<VDX_CarControllerV3> myc;
    platform::Ref<platform::ParticleSystem> myParticleSystem;
    // Lives in myParticleSystem; used only while that is alive.
    platform::EmissionModule* emissionModule = nullptr;
};

}  // namespace mudtruck
