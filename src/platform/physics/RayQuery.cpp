#include "platform/physics/RayQuery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/TerrainShape.h"

namespace platform {
namespace {

// Bullet's default ray against convex shapes stops within about a centimetre; the GJK cast
// gets within a millimetre, which a wheel resting on a box needs.
constexpr unsigned kPreciseRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
// Rays up to this long are served from a neighbourhood gathered this far round the first of
// them: wide enough for all the wheels of a truck from any one of them.
constexpr float kNearRay = 4.0f;
constexpr float kNearReach = 6.0f;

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
            // A body none of whose colliders would be taken needs no ray test (a truck's
            // wheels look past the truck itself).
            return body != ray_.ignoreBody &&
                   std::any_of(body->children.begin(), body->children.end(),
                               [this](const ColliderRecord* child) { return Takes(*child); });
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
        if (record == nullptr || !Takes(*record)) {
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
    bool Takes(const ColliderRecord& record) const {
        return LayerAllowed(record, ray_.layerMask) &&
               (ray_.accept == nullptr || (*ray_.accept)(*record.collider));
    }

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

// Where a segment from `from` to `to` enters a box, as a fraction of the segment, with the
// face's outward normal. A segment that starts inside the box does not hit it.
bool SegmentEntersBox(const btBoxShape& box, const btTransform& frame, const btVector3& from,
                      const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 start = frame.invXform(from);
    const btVector3 travel = frame.invXform(to) - start;
    btScalar enter = 0.0f;
    btScalar leave = 1.0f;
    int face = -1;
    btScalar side = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(travel[axis]) < SIMD_EPSILON) {
            if (std::abs(start[axis]) > half[axis]) {
                return false;
            }
            continue;
        }
        btScalar near = (-half[axis] - start[axis]) / travel[axis];
        btScalar far = (half[axis] - start[axis]) / travel[axis];
        btScalar nearSide = -1.0f;
        if (near > far) {
            std::swap(near, far);
            nearSide = 1.0f;
        }
        if (near > enter) {
            enter = near;
            face = axis;
            side = nearSide;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    if (face < 0) {
        return false;
    }
    fraction = enter;
    normal = frame.getBasis().getColumn(face) * side;
    return true;
}

// Bullet's world ray test against a height field, with the terrain's own cell test in place of
// the grid walk: the ray in the terrain's frame, hits turned back into the world.
class TerrainHits final : public btTriangleRaycastCallback {
public:
    TerrainHits(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                btCollisionWorld::RayResultCallback& results)
        : btTriangleRaycastCallback(from, to, results.m_flags), object_(object), results_(results) {
        m_hitFraction = results.m_closestHitFraction;
    }

    btScalar reportHit(const btVector3& normal, btScalar fraction, int part,
                       int triangle) override {
        btCollisionWorld::LocalShapeInfo shape;
        shape.m_shapePart = part;
        shape.m_triangleIndex = triangle;
        btCollisionWorld::LocalRayResult hit(
            &object_, &shape, object_.getWorldTransform().getBasis() * normal, fraction);
        return results_.addSingleResult(hit, true);
    }

private:
    const btCollisionObject& object_;
    btCollisionWorld::RayResultCallback& results_;
};

void RayTerrain(const btCollisionObject& object, const TerrainShape& terrain, const btVector3& from,
                const btVector3& to, btCollisionWorld::RayResultCallback& results) {
    const btTransform toLocal = object.getWorldTransform().inverse();
    const btVector3 localFrom = toLocal * from;
    const btVector3 localTo = toLocal * to;
    TerrainHits hits(localFrom, localTo, object, results);
    terrain.Raycast(hits, localFrom, localTo);
}

// Walks the broadphase along the ray like Bullet's own ray test, but hits boxes exactly:
// Bullet's iterative ray against convex shapes now and then misses a box that is large
// beside the ray (a ground slab hundreds of metres long under a wheel's one-metre ray), and
// a wheel that loses its ground for a step falls out of step with it.
class ExactRay final : public btBroadphaseRayCallback {
public:
    ExactRay(const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& results)
        : from_(from), to_(to), results_(results) {
        fromFrame_.setIdentity();
        fromFrame_.setOrigin(from);
        toFrame_.setIdentity();
        toFrame_.setOrigin(to);
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (results_.m_closestHitFraction == 0.0f) {
            return false;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!results_.needsCollision(object->getBroadphaseHandle())) {
            return true;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                HitBox(*object, *static_cast<const btBoxShape*>(shape));
                break;
            case TERRAIN_SHAPE_PROXYTYPE:
                // The shape factory makes every height field of the world.
                RayTerrain(*object, *static_cast<const TerrainShape*>(shape), from_, to_, results_);
                break;
            default:
                btCollisionWorld::rayTestSingle(fromFrame_, toFrame_, object, shape,
                                                object->getWorldTransform(), results_);
        }
        return true;
    }

    // The tree walk's test of a leaf's box, for rays served from a neighbourhood.
    bool Passes(const btDbvtNode& leaf) const {
        const btVector3 bounds[2] = {leaf.volume.Mins(), leaf.volume.Maxs()};
        btScalar enter = 1.0f;
        return btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0.0f, m_lambda_max);
    }

private:
    void HitBox(btCollisionObject& object, const btBoxShape& box) {
        btScalar fraction = 1.0f;
        btVector3 normal;
        if (SegmentEntersBox(box, object.getWorldTransform(), from_, to_, fraction, normal) &&
            fraction < results_.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, fraction);
            results_.addSingleResult(hit, true);
        }
    }

    btVector3 from_;
    btVector3 to_;
    btTransform fromFrame_;
    btTransform toFrame_;
    btCollisionWorld::RayResultCallback& results_;
};

// Gathers what the tree holds in a box, in the order the tree walk meets it.
class Gatherer final : public btBroadphaseAabbCallback {
public:
    explicit Gatherer(std::vector<btBroadphaseProxy*>& proxies) : proxies_(proxies) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderRecord* record =
            ColliderOwner(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // No ray takes a wheel's sensing sphere.
        if (record == nullptr || record->role != ColliderRole::Probe) {
            proxies_.push_back(const_cast<btBroadphaseProxy*>(proxy));
        }
        return true;
    }

private:
    std::vector<btBroadphaseProxy*>& proxies_;
};

void CastRay(const btCollisionWorld& world, const FilteredRay& ray,
             btCollisionWorld::RayResultCallback& results, RayNeighbourhood* near = nullptr) {
    const btVector3 from = ray.from();
    const btVector3 to = ray.to();
    const float length2 = (to - from).length2();
    if (length2 <= 0.0f) {
        return;  // a ray of no length hits nothing
    }
    ExactRay walk(from, to, results);
    if (near != nullptr && length2 <= kNearRay * kNearRay) {
        near->Cover(world, from, to);
        for (btBroadphaseProxy* proxy : near->proxies()) {
            if (walk.Passes(*static_cast<const btDbvtProxy*>(proxy)->leaf)) {
                walk.process(proxy);
            }
        }
        return;
    }
    // The broadphase walk reads the tree only; Bullet's interface just lacks the const.
    const_cast<btBroadphaseInterface*>(world.getBroadphase())->rayTest(from, to, walk);
}

}  // namespace

void RayNeighbourhood::Cover(const btCollisionWorld& world, const btVector3& from,
                             const btVector3& to) {
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    if (gathered_ && low.x() >= min_.x() && low.y() >= min_.y() && low.z() >= min_.z() &&
        high.x() <= max_.x() && high.y() <= max_.y() && high.z() <= max_.z()) {
        return;
    }
    const btVector3 reach(kNearReach, kNearReach, kNearReach);
    min_ = low - reach;
    max_ = high + reach;
    proxies_.clear();
    Gatherer gatherer(proxies_);
    // The tree is only read; Bullet's interface just lacks the const.
    const_cast<btBroadphaseInterface*>(world.getBroadphase())->aabbTest(min_, max_, gatherer);
    gathered_ = true;
}

bool RayQuery::Closest(const btCollisionWorld& world, const RayRequest& ray, RayResult& hit,
                       RayNeighbourhood* near) {
    const FilteredRay filtered(ray);
    ClosestCallback callback(filtered);
    CastRay(world, filtered, callback, near);
    if (!callback.hasHit()) {
        return false;
    }
    hit = callback.best;
    return true;
}

std::vector<RayResult> RayQuery::All(const btCollisionWorld& world, const RayRequest& ray) {
    const FilteredRay filtered(ray);
    AllCallback callback(filtered);
    CastRay(world, filtered, callback);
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
