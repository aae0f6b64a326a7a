/*
 * Repeats a short motor pulse and pause on a hinge. Update starts the Shake routine whenever none
 * is running.
 */
#include "menus/MenuShaker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace mudtruck {

void MenuShaker::Start() {
    mh = gameObject().GetComponent<platform::HingeJoint>();
    if (!mh) {
        platform::Log::Error("MenuShaker on '" + gameObject().name() +
                             "': no hinge joint to shake");
    }
}

void MenuShaker::Update() {
    if (!shake && mh) {
        StartRoutine(Shake(), "Shake");
    }
}

platform::Routine MenuShaker::Shake() {
    // Stays set through both waits, so pulses cannot overlap; one cycle takes about 0.02 to 0.04
    // seconds.
    shake = true;
    mh->useMotor = true;
    co_await platform::WaitForSeconds{platform::Random::Range(kShortestPulse, kLongestPulse)};
    mh->useMotor = false;
    co_await platform::WaitForSeconds{platform::Random::Range(kShortestPulse, kLongestPulse)};
    shake = false;
}

}  // namespace mudtruck
