/*
 * Answers two questions for the trigger zones: whether a collider is the truck, and which
 * controller to tell. Nothing is cached, so each call searches the zone's own scene again.
 */
#include "stage/StageZone.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "stage/GameEngine.h"

namespace mudtruck {

bool StageZone::IsTruck(const platform::Collider& other) {
    return other.gameObject().CompareTag("Player");
}

GameEngine* StageZone::Controller(const platform::Component& zone, std::string_view action) {
    platform::GameObject* canvas = zone.gameObject().scene().Find("Canvas");
    // A missing canvas and a canvas without the component end alike: one log entry and nullptr,
    // which the caller must check.
    GameEngine* controller = canvas != nullptr ? canvas->GetComponent<GameEngine>() : nullptr;
    if (controller == nullptr) {
        platform::Log::Error("zone '" + zone.gameObject().name() + "': the truck arrived but no " +
                             "object 'Canvas' has a GameEngine to " + std::string(action));
    }
    return controller;
}

}  // namespace mudtruck
