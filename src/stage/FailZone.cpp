/*
 * Hides its own mesh at the start and fails the stage on the truck's first entry.
 */
#include "stage/FailZone.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "stage/GameEngine.h"
#include "stage/StageZone.h"

namespace mudtruck {

void FailZone::Start() {
    if (auto* renderer = gameObject().GetComponent<platform::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
}

void FailZone::OnTriggerEnter(platform::Collider& other) {
    if (!StageZone::IsTruck(other) || once) {
        return;
    }
    // Set before the controller is looked up, so a missing controller is not searched for again.
    once = true;
    if (GameEngine* controller = StageZone::Controller(*this, "fail the stage")) {
        controller->LevelFailed();
    }
}

}  // namespace mudtruck
