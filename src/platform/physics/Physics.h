#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// World-wide physics settings and ray queries against the active scene.
//
// Layers are the game objects' layers 0..31. Two layers collide unless IgnoreLayerCollision
// separated them; a ray only sees colliders whose layer bit is in its mask. Queries see the
// poses of the last physics step (and colliders added since).
class Physics {
public:
    // Says whether a query may stop at a collider; colliders it turns down are looked through.
    // It may be asked about any collider of a body the query passes near, so it should only
    // look, not act.
    using ColliderFilter = std::function<bool(const Collider&)>;

    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 acceleration);
    // What UseGlobal means for queries; off, so rays pass through triggers unless asked.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with `layer`, one bit each.
    static uint32_t GetLayerCollisionMask(int layer);

    // Closest hit along a ray of `maxDistance` from `origin`; `direction` need not be unit.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit among the colliders `accept` takes, the others looked through as if absent:
    // what RaycastAll's first accepted hit would be, without listing and sorting every hit
    // (a wheel looking past its own vehicle, every frame).
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask, QueryTriggerInteraction triggers,
                        const ColliderFilter& accept);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Engine side: back to the defaults (tests, scene-independent start).
    static void Reset();
    // Changes whenever gravity or the layer matrix changes.
    static uint64_t settingsRevision();
    static bool HitsTriggers(QueryTriggerInteraction triggers);
};

}  // namespace platform
