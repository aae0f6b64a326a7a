#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/OwnerKind.h"
#include "platform/physics/ShapeDesc.h"
#include "platform/physics/ShapeFactory.h"

namespace platform {

class Collider;
class PhysicMaterial;
class WheelCollider;

// How a collider takes part in the world.
enum class ColliderRole {
    Detached,  // nothing to collide with yet (no shape, or a wheel without a body)
    Static,    // its own fixed object
    Child,     // a shape inside its rigid body's compound
    Trigger,   // its own object that only senses; carried along when it has a body
    Probe,     // a wheel's sensing sphere, placed by the wheel solver
};

// The world's side of a collider.
struct ColliderRecord {
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;
    uint32_t serial = 0;
    ColliderRole role = ColliderRole::Detached;
    BodyRecord* body = nullptr;
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    BuiltShape shape;
    std::unique_ptr<btCollisionObject> object;  // for Static, Trigger and Probe
    int childIndex = -1;                        // for Child
    // The transform stamp last seen: up to the root for fixed colliders, up to the body for
    // carried ones.
    uint64_t stamp = 0;
    int layer = 0;
    bool trigger = false;
    const PhysicMaterial* material = nullptr;
    bool resolve = true;  // role and body must be worked out again
    // Probe: the wheel's frame and scale in its body's centre-of-mass frame, refreshed when the
    // wheel moves on the body or the body is rebuilt.
    btTransform wheelFrame = btTransform::getIdentity();
    glm::vec3 wheelScale{1.0f};
    uint64_t wheelStamp = 0;
    uint32_t wheelGeneration = 0;
    float heldBrake = 0.0f;  // the brake torque of the last step the wheel ran
};

inline ColliderRecord* ColliderOwner(const btCollisionObject* object) {
    return object->getUserIndex() == int(OwnerKind::Collider)
               ? static_cast<ColliderRecord*>(object->getUserPointer())
               : nullptr;
}

// The collider behind a contact or ray hit on `object`; `childIndex` picks the compound child
// of a body.
inline ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (BodyRecord* body = BodyOwner(object)) {
        const auto& children = body->children;
        if (children.size() == 1) {
            return children.front();
        }
        return childIndex >= 0 && size_t(childIndex) < children.size() ? children[childIndex]
                                                                       : nullptr;
    }
    return ColliderOwner(object);
}

inline bool IsSensor(const ColliderRecord& record) {
    return record.role == ColliderRole::Trigger || record.role == ColliderRole::Probe;
}

}  // namespace platform
