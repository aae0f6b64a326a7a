/*
 * Passes the stage on the truck's first entry; other colliders and later entries do nothing, even
 * if no controller was found.
 */
#include "stage/LevelFinisher.h"

#include "stage/GameEngine.h"
#include "stage/StageZone.h"

namespace mudtruck {

void LevelFinisher::OnTriggerEnter(platform::Collider& other) {
    if (!StageZone::IsTruck(other) || once) {
        return;
    }
    once = true;
    if (GameEngine* controller = StageZone::Controller(*this, "finish the stage")) {
        controller->FinishStage();
    }
}

}  // namespace mudtruck
