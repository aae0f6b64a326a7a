#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/physics/OwnerKind.h"

namespace platform {

class Rigidbody;
struct ColliderRecord;

// The world's side of a rigid body: its Bullet body and the colliders that ride on it.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRecord*> children;  // compound order
    std::vector<ColliderRecord*> riders;    // triggers carried along
    std::vector<ColliderRecord*> wheels;    // their sensing spheres, in join order
    // From the transform's origin to the centre of mass, in the body's rotated frame.
    glm::vec3 arm{0.0f};
    glm::vec3 scale{1.0f};
    uint64_t stamp = 0;
    int layer = 0;
    bool dirty = true;
    bool inWorld = false;
    bool wasActive = false;
    uint32_t generation = 0;  // counts rebuilds, so joints know to follow
    // The settings the Bullet body was built with.
    float mass = 0.0f;
    bool kinematic = false;
    bool gravity = true;
    float sleepThreshold = 0.0f;
    // Start of the current step, for the relative speed of new contacts.
    glm::vec3 preStepVelocity{0.0f};
    glm::vec3 angularAcceleration{0.0f};  // pending AddTorque(Acceleration), this step
};

inline BodyRecord* BodyOwner(const btCollisionObject* object) {
    return object->getUserIndex() == int(OwnerKind::Body)
               ? static_cast<BodyRecord*>(object->getUserPointer())
               : nullptr;
}

}  // namespace platform
