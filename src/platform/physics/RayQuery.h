#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

class Collider;
struct BodyRecord;
struct ColliderRecord;

struct RayRequest {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    float maxDistance = 0.0f;
    uint32_t layerMask = 0;
    bool hitTriggers = false;
    const BodyRecord* ignoreBody = nullptr;  // a body the ray starts inside of
    // When set, hits on colliders it turns down are passed over; not owned.
    const std::function<bool(const Collider&)>* accept = nullptr;
};

struct RayResult {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    ColliderRecord* collider = nullptr;
    const btCollisionObject* object = nullptr;
};

// Ray tests against a Bullet world that see colliders the way game queries should: by layer
// mask, with or without triggers, never a wheel's sensing sphere.
class RayQuery {
public:
    // Infinite rays stop here; far beyond any stage.
    static constexpr float kLongestRay = 100000.0f;

    static bool Closest(const btCollisionWorld& world, const RayRequest& ray, RayResult& hit);
    // Nearest first; ties keep the colliders' join order.
    static std::vector<RayResult> All(const btCollisionWorld& world, const RayRequest& ray);
};

}  // namespace platform
