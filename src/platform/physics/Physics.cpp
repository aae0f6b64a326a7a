/*
 * Holds one set of physics settings shared by the whole program and turns ray queries into
 * requests to the active scene's world. Changes to gravity or the layer matrix raise a revision
 * number, which each PhysicsWorld compares with its own copy at the start of a step. Rays pass
 * through MakeRay and then PhysicsWorld::Find; an unusable ray or a scene without a world counts
 * as a miss. No function here takes a lock.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <glm/geometric.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

struct Settings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    // Bit j of entry i is set while layers i and j collide. Both halves are written together, so
    // the matrix stays symmetric.
    std::array<uint32_t, 32> collisionMasks;
    uint64_t revision = 1;

    Settings() { collisionMasks.fill(Physics::kAllLayers); }
};

Settings& State() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static Settings settings;
    return settings;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// A usable ray, or nothing for a zero direction or a negative length.
std::optional<RayRequest> MakeRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also turn down NaN, which fails every ordered comparison. A
    // maxDistance of zero or infinity passes.
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // A direction of (0, 0, 5) becomes (0, 0, 1), so distances along the ray are in world units.
    return RayRequest{origin, direction / length, maxDistance, layerMask,
                      Physics::HitsTriggers(triggers)};
}

}  // namespace

glm::vec3 Physics::gravity() {
    return State().gravity;
}

void Physics::SetGravity(glm::vec3 acceleration) {
    State().gravity = acceleration;
    ++State().revision;
}

bool Physics::queriesHitTriggers() {
    return State().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    // The revision stays as it is, because HitsTriggers reads this switch afresh for each query.
    State().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " +
                   std::to_string(layer2) + " must be within 0..31");
        return;
    }
    auto& masks = State().collisionMasks;
    if (ignore) {
        // Ignoring layers 3 and 5 clears bit 5 (0x20) in entry 3 and bit 3 (0x08) in entry 5.
        masks[layer1] &= ~(1u << layer2);
        masks[layer2] &= ~(1u << layer1);
    } else {
        masks[layer1] |= 1u << layer2;
        masks[layer2] |= 1u << layer1;
    }
    ++State().revision;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        // A layer out of range counts as not ignored, in line with GetLayerCollisionMask, which
        // returns the full mask for it.
        return false;
    }
    return (State().collisionMasks[layer1] & (1u << layer2)) == 0;
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? State().collisionMasks[layer] : kAllLayers;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    const auto ray = MakeRay(origin, direction, maxDistance, layerMask, triggers);
    PhysicsWorld* world = PhysicsWorld::Find(SceneManager::ActiveScene());
    return ray && world != nullptr && world->Raycast(*ray, hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers,
                      const ColliderFilter& accept) {
    auto ray = MakeRay(origin, direction, maxDistance, layerMask, triggers);
    PhysicsWorld* world = PhysicsWorld::Find(SceneManager::ActiveScene());
    if (!ray || world == nullptr) {
        return false;
    }
    // The request only borrows the caller's filter, which lives until this call returns. An empty
    // std::function becomes null, since calling it would throw.
    ray->accept = accept ? &accept : nullptr;
    return world->Raycast(*ray, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    const auto ray = MakeRay(origin, direction, maxDistance, layerMask, triggers);
    PhysicsWorld* world = PhysicsWorld::Find(SceneManager::ActiveScene());
    if (!ray || world == nullptr) {
        return {};
    }
    return world->RaycastAll(*ray);
}

void Physics::Reset() {
    // The count carries on across the reset: 7 becomes 8. Starting again at 1 could match the
    // revision a world has stored, and that world would keep its old gravity and pairs.
    const uint64_t revision = State().revision;
    State() = Settings{};
    State().revision = revision + 1;
}

uint64_t Physics::settingsRevision() {
    return State().revision;
}

bool Physics::HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return State().queriesHitTriggers;
}

}  // namespace platform
