/*
 * Manages the separate Bullet collision object of a collider, from creation through moves to
 * removal. The world holds raw pointers to objects owned by the record, so Destroy takes an object
 * out before freeing it. Place needs an object that Create has made.
 */
#include "platform/physics/ColliderObjects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/ShapeFactory.h"

namespace platform {

void ColliderObjects::Create(ColliderRecord& record, btCollisionWorld& world) {
    const Transform& transform = record.collider->transform();
    record.scale = transform.lossyScale();
    record.shape = ShapeFactory::Build(record.desc, record.scale, false);
    // Without a shape there is nothing to add, so the record is left with no object.
    if (record.shape.shape == nullptr) {
        record.role = ColliderRole::Detached;
        return;
    }
    const bool carried = record.body != nullptr;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.shape.get());
    int flags =
        carried ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Sensors still report overlaps but push nothing.
    if (IsSensor(record)) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    // Static objects sleep so Bullet skips their bounds every step; they are updated on moves.
    object->forceActivationState(carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setUserPointer(&record);
    object->setUserIndex(int(OwnerKind::Collider));
    object->setWorldTransform(WorldPose(transform) * record.shape.offset);
    record.object = std::move(object);
    ApplyMaterial(record);
    world.addCollisionObject(record.object.get());
}

void ColliderObjects::Destroy(ColliderRecord& record, btCollisionWorld& world) {
    if (record.object != nullptr) {
        world.removeCollisionObject(record.object.get());
        record.object.reset();
    }
    // The shape goes after the object that points to it.
    record.shape = BuiltShape{};
}

void ColliderObjects::Place(ColliderRecord& record, btCollisionWorld& world) {
    const Transform& transform = record.collider->transform();
    record.object->setWorldTransform(WorldPose(transform) * record.shape.offset);
    // Static objects are asleep, so their bounds need this explicit update; carried ones stay
    // active and Bullet refreshes them itself.
    if (record.body == nullptr) {
        world.updateSingleAabb(record.object.get());
    }
}

void ColliderObjects::SetSurface(btCollisionObject& object, const PhysicMaterial* material) {
    const float friction = material != nullptr ? material->dynamicFriction : 0.6f;
    const float bounce = material != nullptr ? material->bounciness : 0.0f;
    // Bullet by default multiplies the values of both surfaces, so storing roots yields their
    // geometric mean: 0.6 against 0.6 gives 0.6 again, not 0.36. Negative inputs are raised to
    // zero before the root.
    object.setFriction(std::sqrt(std::max(friction, 0.0f)));
    object.setRestitution(std::sqrt(std::max(bounce, 0.0f)));
}

void ColliderObjects::ApplyMaterial(ColliderRecord& record) {
    if (record.object != nullptr) {
        SetSurface(*record.object, record.material);
    }
}

}  // namespace platform
