/*
 * Plays a scripted axle failure on the truck. Start looks up the truck's controller, the first
 * entry of that truck starts carboz, and the routine then changes wheels, engine, control and body
 * in timed steps. Without a controller found at Start the trigger stays idle.
 */
#include "story/l2s6zilboz.h"

#include <algorithm>

#include "ground/VDX_WheelCollider.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "story/BreakdownScene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void l2s6zilboz::Visit(platform::FieldVisitor& v) {
    FIELDS(v, crashSound);
}

void l2s6zilboz::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        carc = truck->GetComponent<VDX_CarControllerV3>();
    }
}

void l2s6zilboz::OnTriggerEnter(platform::Collider& other) {
    // Compares the object itself and not its tag, so a collider on another object, even one tagged
    // "Player", does not set off the scene.
    if (once || !carc || &other.gameObject() != &carc->gameObject()) {
        return;
    }
    once = true;
    StartRoutine(carboz(), "carboz");
}

void l2s6zilboz::Break(VDX_WheelCollider* wheel) {
    if (wheel == nullptr) {
        return;
    }
    wheel->camber = kBrokenCamber;
    wheel->wheelCollider().radius = kBrokenRadius;
    wheel->startRadius = kBrokenRadius;
    wheel->MudRadius = kBrokenRadius;
}

// Counted from the crash: wheels and engine power go at 0 s, control at 2 s, the body stops at 4
// s, the portrait comes at 5 s and the child is switched on at 9 s.
platform::Routine l2s6zilboz::carboz() {
    if (auto* source = gameObject().GetComponent<platform::AudioSource>(); source && crashSound) {
        source->PlayOneShot(crashSound);
    }
    Break(carc->RearRightWheelCollider.get());
    Break(carc->RearLeftWheelCollider.get());
    // Caps the loop at the list's length: a truck with no extra wheels breaks none, one with four
    // breaks the first two.
    const size_t extra = std::min<size_t>(carc->ExtraRearWheelsCollider.size(), kBrokenExtraWheels);
    for (size_t i = 0; i < extra; ++i) {
        Break(carc->ExtraRearWheelsCollider[i].get());
    }
    carc->engineTorque = 0.0f;
    co_await platform::WaitForSeconds{2.0f};
    carc->canControl = false;
    co_await platform::WaitForSeconds{2.0f};
    if (auto* body = carc->gameObject().GetComponent<platform::Rigidbody>()) {
        // A kinematic body no longer answers to forces, so the truck stays put even on a slope.
        body->isKinematic = true;
    }
    co_await platform::WaitForSeconds{1.0f};
    BreakdownScene::SetSpeaker(gameObject().scene(), typeWriter::Speaker::Tovi);
    if (platform::GameObject* info = gameObject().scene().Find("InfoText")) {
        info->SendMessage("LangThis", std::string("m29"));
    }
    co_await platform::WaitForSeconds{4.0f};
    BreakdownScene::SwitchOnFirstChild(gameObject());
}

}  // namespace mudtruck
