/*
 * Builds the Bullet body behind a BodyRecord and carries motion and pose between it and the
 * Rigidbody with its Transform. Create makes a placeholder body and has to run first, as the later
 * steps dereference record.body. Rebuild takes the body out of the world, refreshes shapes, centre
 * of mass, compound and mass in that order, and adds it again. Bullet places a body by its centre
 * of mass, not by the transform's origin, so Rebuild stores the distance in record.arm, and
 * Teleport and WriteBack use it in opposite directions.
 */
#include "platform/physics/BodyBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderObjects.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"

namespace platform {
namespace {

// Bullet takes a mass of zero as immovable, so the mass of a dynamic body is held at or above this
// floor.
constexpr float kMinimumMass = 1e-7f;

}  // namespace

void BodyBuilder::Create(BodyRecord& record) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &record.empty,
                                                  btVector3(1.0f, 1.0f, 1.0f));
    record.body = std::make_unique<btRigidBody>(info);
    record.body->setUserPointer(&record);
    record.body->setUserIndex(int(OwnerKind::Body));
    // Gravity and damping are applied per body here, not by the world.
    record.body->setFlags(record.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record.body->setDamping(0.0f, 0.0f);
}

// An explicit centre on the component wins. Otherwise the children's shape centres are averaged by
// volume: volume 1 at x = 0 and volume 3 at x = 4 give x = 3. With no volume at all the
// transform's position is used, which avoids a division by zero. The children's shapes must be
// built beforehand.
btVector3 BodyBuilder::CenterOfMass(const BodyRecord& record) {
    const Rigidbody& rigidbody = *record.rigidbody;
    const Transform& transform = rigidbody.transform();
    if (rigidbody.centerOfMass_) {
        return ToBt(transform.TransformPoint(*rigidbody.centerOfMass_));
    }
    btVector3 weighted(0.0f, 0.0f, 0.0f);
    float volume = 0.0f;
    for (const ColliderRecord* child : record.children) {
        const btTransform pose = WorldPose(child->collider->transform()) * child->shape.offset;
        weighted += pose.getOrigin() * child->shape.volume;
        volume += child->shape.volume;
    }
    return volume > 0.0f ? weighted / volume : ToBt(transform.position());
}

void BodyBuilder::FillCompound(BodyRecord& record, const btTransform& frame) {
    auto compound = std::make_unique<btCompoundShape>(true, int(record.children.size()));
    for (size_t i = 0; i < record.children.size(); ++i) {
        ColliderRecord& child = *record.children[i];
        const btTransform pose = WorldPose(child.collider->transform()) * child.shape.offset;
        // A child without a shape still takes a slot, so its index in the compound equals its
        // index in record.children.
        btCollisionShape* shape =
            child.shape.shape != nullptr ? child.shape.shape.get() : &record.empty;
        compound->addChildShape(frame.inverseTimes(pose), shape);
        child.childIndex = int(i);
    }
    record.body->setCollisionShape(
        record.children.empty() ? static_cast<btCollisionShape*>(&record.empty) : compound.get());
    // This frees the previous compound, so it comes after the body has been pointed at its new
    // shape.
    record.compound = std::move(compound);
}

void BodyBuilder::SetMass(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const float mass = std::max(record.mass, kMinimumMass);
    // A body without colliders has no shape to take inertia from and gets 0.1 times its mass on
    // each axis, so 0.2 for a mass of 2.
    btVector3 inertia(0.1f, 0.1f, 0.1f);
    inertia *= mass;
    if (!record.children.empty()) {
        record.compound->calculateLocalInertia(mass, inertia);
        // Bullet reads a zero inertia as an axis that cannot turn, so each axis gets a small
        // floor.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
    }
    if (record.kinematic) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        body.setMassProps(mass, inertia);
    }
    // A zero mass makes Bullet mark the body static; a kinematic body must stay movable.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (record.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    // Forcing the state matters when a body stops being kinematic: plain setActivationState does
    // not leave DISABLE_DEACTIVATION.
    body.forceActivationState(record.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    body.updateInertiaTensor();
    // The threshold is treated as kinetic energy per unit of mass, v * v / 2, and turned into a
    // speed: 0.005 becomes 0.1.
    const float sleepSpeed = std::sqrt(2.0f * std::max(record.sleepThreshold, 0.0f));
    body.setSleepingThresholds(sleepSpeed, sleepSpeed);
}

void BodyBuilder::Rebuild(BodyRecord& record, btDiscreteDynamicsWorld& world, glm::vec3 gravity) {
    Rigidbody& rigidbody = *record.rigidbody;
    const Transform& transform = rigidbody.transform();
    btRigidBody& body = *record.body;
    // Has to come before the velocities are read: for a body in the world, Remove copies Bullet's
    // current velocities into the component, and later they would be stale.
    Remove(record, world);
    btVector3 linear = ToBt(rigidbody.velocity_);
    btVector3 angular = ToBt(rigidbody.angularVelocity_);

    record.scale = transform.lossyScale();
    for (ColliderRecord* child : record.children) {
        child->scale = child->collider->transform().lossyScale();
        child->shape = ShapeFactory::Build(child->desc, child->scale, true);
        // The chain stops below the body's own transform, so moving the whole body leaves this
        // stamp alone and only movement relative to the body changes it.
        child->stamp = ChainStamp(child->collider->transform(), &transform);
    }
    const btVector3 center = CenterOfMass(record);
    const btTransform frame(ToBt(transform.rotation()), center);
    FillCompound(record, frame);
    record.mass = rigidbody.mass;
    record.kinematic = rigidbody.isKinematic;
    record.gravity = rigidbody.useGravity;
    record.sleepThreshold = rigidbody.sleepThreshold;
    record.layer = rigidbody.gameObject().layer();
    // The pose is set before SetMass, whose inertia tensor update uses the body's orientation.
    body.setCenterOfMassTransform(frame);
    SetMass(record);
    // A compound body has a single surface, so the first child's material stands for all of them.
    ColliderObjects::SetSurface(
        body, record.children.empty() ? nullptr : record.children.front()->material);
    if (record.kinematic) {
        linear.setZero();
        angular.setZero();
    }
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    SetGravity(record, gravity);

    // Rotation is taken out but scale is not, so the arm holds world lengths and needs no scaling
    // when it is applied.
    record.arm = glm::inverse(transform.rotation()) * (ToGlm(center) - transform.position());
    rigidbody.automaticCenterOfMass_ = transform.InverseTransformPoint(ToGlm(center));
    record.stamp = ChainStamp(transform);
    record.dirty = false;
    ++record.generation;
    // Added last because Bullet picks the collision filter from the kinematic and static flags at
    // this moment.
    world.addRigidBody(&body);
    record.inWorld = true;
    record.wasActive = true;
}

// Does nothing for a body already out of the world, so a repeated call does not overwrite the
// stored velocities.
void BodyBuilder::Remove(BodyRecord& record, btDiscreteDynamicsWorld& world) {
    if (record.inWorld) {
        // The component keeps the motion while the body is out of the world.
        record.rigidbody->velocity_ = ToGlm(record.body->getLinearVelocity());
        record.rigidbody->angularVelocity_ = ToGlm(record.body->getAngularVelocity());
        world.removeRigidBody(record.body.get());
        record.inWorld = false;
    }
}

void BodyBuilder::Teleport(BodyRecord& record) {
    const Transform& transform = record.rigidbody->transform();
    const glm::quat rotation = transform.rotation();
    // With position (5, 0, 0), no rotation and arm (0, 1, 0), the body goes to (5, 1, 0);
    // WriteBack subtracts the same arm to return to (5, 0, 0).
    const btTransform frame(ToBt(rotation), ToBt(transform.position() + rotation * record.arm));
    btRigidBody& body = *record.body;
    if (record.kinematic) {
        // Bullet derives a kinematic body's velocity from how far it moved since the last step.
        body.setWorldTransform(frame);
    } else {
        body.setCenterOfMassTransform(frame);
        body.activate(true);
    }
    record.stamp = ChainStamp(transform);
}

void BodyBuilder::WriteBack(BodyRecord& record) {
    const btTransform& frame = record.body->getCenterOfMassTransform();
    const glm::quat rotation = ToGlm(frame.getRotation());
    Transform& transform = record.rigidbody->transform();
    transform.SetPositionAndRotation(ToGlm(frame.getOrigin()) - rotation * record.arm, rotation);
}

// The value is an acceleration, and a body with gravity switched off gets an explicit zero.
void BodyBuilder::SetGravity(BodyRecord& record, glm::vec3 gravity) {
    record.body->setGravity(record.gravity ? ToBt(gravity) : btVector3(0.0f, 0.0f, 0.0f));
}

}  // namespace platform
