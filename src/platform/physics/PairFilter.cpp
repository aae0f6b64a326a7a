/*
 * Answers Bullet's broadphase on whether two objects may form a pair. Describe reduces each proxy
 * to a Side, MayMeet applies the rules on bodies and roles, and the layer matrix is asked only
 * about pairs that pass.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/ColliderRecord.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

struct Side {
    const BodyRecord* body = nullptr;
    int layer = 0;
    bool solid = false;
    bool trigger = false;
    bool probe = false;
};

Side Describe(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Side side;
    if (const BodyRecord* body = BodyOwner(object)) {
        side.body = body;
        side.layer = body->layer;
        // A body without child shapes has nothing to touch with.
        side.solid = !body->children.empty();
    } else if (const ColliderRecord* collider = ColliderOwner(object)) {
        side.body = collider->body;
        side.layer = collider->layer;
        side.solid = collider->role == ColliderRole::Static;
        side.trigger = collider->role == ColliderRole::Trigger;
        side.probe = collider->role == ColliderRole::Probe;
    }
    return side;
}

bool MayMeet(const Side& a, const Side& b) {
    // Two sides without a body are both fixed, so this also drops fixed triggers against static
    // shapes.
    if (a.body == nullptr && b.body == nullptr) {
        return false;
    }
    // Also keeps a trigger or wheel probe from meeting the body that carries it.
    if (a.body == b.body) {
        return false;
    }
    // Two probes, or a probe and a solid, are refused here.
    if (a.probe || b.probe) {
        return a.trigger || b.trigger;
    }
    return (a.solid || a.trigger) && (b.solid || b.trigger);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const Side a = Describe(proxy0);
    const Side b = Describe(proxy1);
    return MayMeet(a, b) && !Physics::GetIgnoreLayerCollision(a.layer, b.layer);
}

}  // namespace platform
