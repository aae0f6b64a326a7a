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
    // When set, hits on colliders it turns down are passed over, and a body none of whose
    // colliders it takes is not tested at all; not owned.
    const std::function<bool(const Collider&)>* accept = nullptr;
};

// The broadphase entries around one place, gathered once so that the many short rays there (a
// vehicle's wheels, every step and every frame) each test a handful of boxes instead of walking
// the tree. A ray through it tests exactly what the tree walk would, in the walk's order, so
// the hits are the same. The world clears it whenever its objects are added, removed, rebuilt
// or stepped; the world's broadphase is a btDbvtBroadphase.
class RayNeighbourhood {
public:
    void Clear() { gathered_ = false; }
    // Gathers round the segment from `from` to `to` unless its box lies inside the one
    // gathered already.
    void Cover(const btCollisionWorld& world, const btVector3& from, const btVector3& to);
    // In the tree walk's order, wheels' sensing spheres (which no ray takes) left out.
    const std::vector<btBroadphaseProxy*>& proxies() const { return proxies_; }

private:
    bool gathered_ = false;
    btVector3 min_{0.0f, 0.0f, 0.0f};
    btVector3 max_{0.0f, 0.0f, 0.0f};
    std::vector<btBroadphaseProxy*> proxies_;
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

    // `near`, when given, serves short rays from the entries it gathers.
    static bool Closest(const btCollisionWorld& world, const RayRequest& ray, RayResult& hit,
                        RayNeighbourhood* near = nullptr);
    // Nearest first; ties keep the colliders' join order.
    static std::vector<RayResult> All(const btCollisionWorld& world, const RayRequest& ray);
};

}  // namespace platform
