#include "platform/physics/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRecord.h"

namespace platform {
namespace {

// Bullet's default ray against convex shapes stops within about a centimetre; the GJK cast
// gets within a millimetre, which a wheel resting on a box needs.
constexpr unsigned kPreciseRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

bool LayerAllowed(const ColliderRecord& record, uint32_t mask) {
    return (mask & (1u << record.collider->gameObject().layer())) != 0;
}

// Filters objects like a game query and turns Bullet's hits into results.
class FilteredRay {
public:
    explicit FilteredRay(const RayRequest& ray) : ray_(ray) {
        length_ = std::min(ray.maxDistance, RayQuery::kLongestRay);
    }

    btVector3 from() const { return ToBt(ray_.origin); }
    btVector3 to() const { return ToBt(ray_.origin + ray_.direction * length_); }

    bool Wants(const btCollisionObject* object) const {
        if (const BodyRecord* body = BodyOwner(object)) {
            return body != ray_.ignoreBody && !body->children.empty();
        }
        const ColliderRecord* record = ColliderOwner(object);
        if (record == nullptr || record->role == ColliderRole::Probe) {
            return false;
        }
        if (record->body != nullptr && record->body == ray_.ignoreBody) {
            return false;
        }
        return (ray_.hitTriggers || !record->trigger) && LayerAllowed(*record, ray_.layerMask);
    }

    // False when the hit is on a compound child the mask leaves out.
    bool Accept(const btCollisionWorld::LocalRayResult& result, bool normalInWorld,
                RayResult& out) const {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = ColliderAt(result.m_collisionObject, child);
        if (record == nullptr || !LayerAllowed(*record, ray_.layerMask)) {
            return false;
        }
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorld) {
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        }
        out.distance = result.m_hitFraction * length_;
        out.point = ray_.origin + ray_.direction * out.distance;
        out.normal = glm::normalize(ToGlm(normal));
        out.collider = record;
        out.object = result.m_collisionObject;
        return true;
    }

private:
    const RayRequest& ray_;
    float length_ = 0.0f;
};

class ClosestCallback final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestCallback(const FilteredRay& ray) : ray_(ray) { m_flags = kPreciseRays; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ray_.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        RayResult candidate;
        if (result.m_hitFraction < m_closestHitFraction &&
            ray_.Accept(result, normalInWorld, candidate)) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            best = candidate;
        }
        return m_closestHitFraction;
    }

    RayResult best;

private:
    const FilteredRay& ray_;
};

class AllCallback final : public btCollisionWorld::RayResultCallback {
public:
    explicit AllCallback(const FilteredRay& ray) : ray_(ray) { m_flags = kPreciseRays; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ray_.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        RayResult candidate;
        if (ray_.Accept(result, normalInWorld, candidate)) {
            m_collisionObject = result.m_collisionObject;
            hits.push_back(candidate);
        }
        return m_closestHitFraction;
    }

    std::vector<RayResult> hits;

private:
    const FilteredRay& ray_;
};

}  // namespace

bool RayQuery::Closest(const btCollisionWorld& world, const RayRequest& ray, RayResult& hit) {
    const FilteredRay filtered(ray);
    ClosestCallback callback(filtered);
    world.rayTest(filtered.from(), filtered.to(), callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit = callback.best;
    return true;
}

std::vector<RayResult> RayQuery::All(const btCollisionWorld& world, const RayRequest& ray) {
    const FilteredRay filtered(ray);
    AllCallback callback(filtered);
    world.rayTest(filtered.from(), filtered.to(), callback);
    std::vector<RayResult> hits = std::move(callback.hits);
    // One hit per collider (a mesh can report several triangles), nearest first.
    std::stable_sort(hits.begin(), hits.end(), [](const RayResult& a, const RayResult& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->serial < b.collider->serial;
    });
    std::vector<RayResult> unique;
    for (const RayResult& hit : hits) {
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const RayResult& kept) {
            return kept.collider == hit.collider;
        });
        if (!seen) {
            unique.push_back(hit);
        }
    }
    return unique;
}

}  // namespace platform
