/*
 * Counts down between ray casts and, when one meets an object tagged "Tree", adds a TreeMatChanger
 * to it. Start finds the truck by its "Player" tag; without a truck the timer still runs but Look
 * returns at once.
 */
#include "cameras/CamCaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "winch/TreeMatChanger.h"

namespace mudtruck {

void CamCaster::Start() {
    CheckTimer = kInterval;
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        Car = &truck->transform();
    }
}

void CamCaster::Update() {
    CheckTimer -= platform::Time::deltaTime();
    if (CheckTimer > 0.0f) {
        return;
    }
    Look();
    // Starts a full interval again instead of carrying the overshoot over, so a long frame leads
    // to one cast, not several in a row.
    CheckTimer = kInterval;
}

void CamCaster::Look() {
    if (!Car) {
        return;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 aim = Car->position() + kAhead * Car->forward();
    if (!platform::Physics::Raycast(from, aim - from, hit) || !hit.collider) {
        return;
    }
    platform::GameObject& object = hit.collider->gameObject();
    if (object.CompareTag("Tree")) {
        // The changer remembers the layer the tree had, so the swap comes first.
        object.AddComponent<TreeMatChanger>();
        object.SetLayer(platform::Physics::kIgnoreRaycastLayer);
    }
}

}  // namespace mudtruck
