/*
 * Looks up the particle system and the truck once at start, then sets the emission rate from them
 * every frame; Update does nothing if either is missing.
 */
#include "truck/Exhaust.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void Exhaust::Start() {
    myParticleSystem = gameObject().GetComponent<platform::ParticleSystem>();
    if (myParticleSystem) {
        emissionModule = &myParticleSystem->emission;
    }
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        myc = truck->GetComponent<VDX_CarControllerV3>();
    }
}

void Exhaust::Update() {
    if (myParticleSystem && myc) {
        emissionModule->rateOverTime = EmissionRate(myc->currentGear, myc->engineRPM);
    }
}

float Exhaust::EmissionRate(int currentGear, float engineRPM) {
    if (currentGear != 0) {
        return kBaseRate;
    }
    // At 2000 rpm this gives 5 + 40 * 2000 / 4000 = 25.
    return kBaseRate + kRevRate * engineRPM / kRevScale;
}

}  // namespace mudtruck
