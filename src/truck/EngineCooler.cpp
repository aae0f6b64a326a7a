/*
 * Entering and leaving switch `once`, and Update cools only while it is on. The step isn't
 * clamped: from 40.1, a 0.02 s frame takes off 0.4 and ends at 39.7.
 */
#include "truck/EngineCooler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void EngineCooler::Update() {
    if (once && mc && mc->EngineHeat > kFloorHeat) {
        mc->EngineHeat -= kCoolingPerSecond * platform::Time::deltaTime();
    }
}

void EngineCooler::OnTriggerEnter(platform::Collider& other) {
    if (once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    // The tagged collider may sit on a child of the truck's root.
    mc = other.gameObject().GetComponentInParent<VDX_CarControllerV3>();
    // Stays off when no controller is found, so a later collider can try again.
    once = bool(mc);
}

void EngineCooler::OnTriggerExit(platform::Collider& other) {
    if (once && other.gameObject().CompareTag("Player")) {
        once = false;
    }
}

}  // namespace mudtruck
