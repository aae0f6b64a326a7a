/*
 * Switches the screen's rain on and off as the player's collider enters and leaves this volume.
 * `once` both guards against repeated enter events and is the state the other volumes read when
 * one of them decides whether the rain may stop.
 */
#include "ground/RainStarter.h"

#include "ground/WaterEffectEngine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void RainStarter::OnTriggerEnter(platform::Collider& other) {
    if (once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    SetRain(true);
    once = true;
}

void RainStarter::OnTriggerExit(platform::Collider& other) {
    if (!once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    once = false;
    // Overlapping volumes: the rain ends only when the truck is out of all of them.
    if (!InsideAnother()) {
        SetRain(false);
    }
}

void RainStarter::SetRain(bool on) {
    platform::GameObject* canvas = gameObject().scene().Find("Canvas");
    auto* screen = canvas != nullptr ? canvas->GetComponent<WaterEffectEngine>() : nullptr;
    if (screen != nullptr) {
        screen->Water = on;
    }
}

// Asks the volumes themselves instead of keeping a count: with A and B overlapping, leaving A
// finds B's `once` still true.
bool RainStarter::InsideAnother() const {
    for (const RainStarter* volume : gameObject().scene().FindObjectsOfType<RainStarter>()) {
        if (volume != this && volume->once) {
            return true;
        }
    }
    return false;
}

}  // namespace mudtruck
