// Moving the simulation to where the scene put things, and the simulated poses back.

#include <algorithm>

#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderObjects.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// Counts the parents above a transform, so a root has depth 0.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.parent(); node != nullptr; node = node->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void PhysicsWorld::SyncSettings() {
    // One revision covers gravity and the layer matrix, so a change to either refreshes both here.
    if (Physics::settingsRevision() == settingsRevision_) {
        return;
    }
    settingsRevision_ = Physics::settingsRevision();
    gravity_ = Physics::gravity();
    for (auto& body : bodies_) {
        BodyBuilder::SetGravity(*body, gravity_);
    }
    Refilter();
}

// Bullet filters pairs only when they first overlap; taking every object out and back in
// makes a changed layer matrix apply to pairs that already touch.
void PhysicsWorld::Refilter() {
    for (auto& body : bodies_) {
        if (body->inWorld) {
            // The shapes in a compound have no entry of their own in Bullet's world; they are
            // filtered again along with their body.
            dynamics_->removeRigidBody(body->body.get());
            dynamics_->addRigidBody(body->body.get());
        }
    }
    for (auto& collider : colliders_) {
        if (collider->object != nullptr) {
            dynamics_->removeCollisionObject(collider->object.get());
            dynamics_->addCollisionObject(collider->object.get());
        }
    }
}

// Compares a body with what was last built from it. Differences in mass, kinematic state, gravity
// use, sleep threshold or scale mark it for the second Flush in Step; a plain move is applied at
// once.
void PhysicsWorld::SyncBody(BodyRecord& record) {
    const Rigidbody& rigidbody = *record.rigidbody;
    if (rigidbody.mass != record.mass || rigidbody.isKinematic != record.kinematic ||
        rigidbody.useGravity != record.gravity ||
        rigidbody.sleepThreshold != record.sleepThreshold) {
        record.dirty = true;
    }
    if (record.dirty || !record.inWorld) {
        return;
    }
    const Transform& transform = rigidbody.transform();
    if (const int layer = rigidbody.gameObject().layer(); layer != record.layer) {
        record.layer = layer;
        // Re-added for the reason given at Refilter, here for this one body.
        dynamics_->removeRigidBody(record.body.get());
        dynamics_->addRigidBody(record.body.get());
    }
    // WriteBack stamps each body again after writing its pose, so a difference here means that
    // something other than the simulation moved the body or one of its parents.
    if (ChainStamp(transform) != record.stamp) {
        if (transform.lossyScale() != record.scale) {
            record.dirty = true;
        } else {
            BodyBuilder::Teleport(record);
        }
    }
}

void PhysicsWorld::SyncCollider(ColliderRecord& record) {
    if (record.resolve) {
        return;
    }
    const Collider& collider = *record.collider;
    const int layer = collider.gameObject().layer();
    if (record.role == ColliderRole::Child && layer != record.layer) {
        record.layer = layer;  // a compound filters pairs by its body's layer; rays read it live
    }
    // For a child the layers already match by now, so a layer change only re-resolves colliders
    // that have an object of their own.
    if (collider.isTrigger != record.trigger || layer != record.layer) {
        record.resolve = true;
        return;
    }
    if (const PhysicMaterial* material = collider.sharedMaterial.get();
        material != record.material) {
        record.material = material;
        if (record.role == ColliderRole::Child) {
            record.body->dirty = true;
        } else {
            ColliderObjects::ApplyMaterial(record);
        }
    }
    if (record.body != nullptr) {
        SyncCarried(record);
    } else {
        SyncFixed(record);
    }
}

void PhysicsWorld::SyncFixed(ColliderRecord& record) {
    const Collider& collider = *record.collider;
    // Tested before the detached case below, so a collider that had no usable shape gets another
    // try once its description changes.
    if (collider.shapeDesc() != record.desc) {
        record.resolve = true;
        return;
    }
    const uint64_t stamp = ChainStamp(collider.transform());
    if (record.role == ColliderRole::Detached || stamp == record.stamp) {
        return;
    }
    // A move can also put the collider under a body, which changes its role, or alter the scale
    // its shape was built with. Either needs a full resolve instead of a new pose.
    if (collider.attachedRigidbody() != nullptr ||
        collider.transform().lossyScale() != record.scale) {
        record.resolve = true;
        return;
    }
    ColliderObjects::Place(record, *dynamics_);
    record.stamp = stamp;
}

void PhysicsWorld::SyncCarried(ColliderRecord& record) {
    const Collider& collider = *record.collider;
    const ShapeDesc desc = collider.shapeDesc();
    if (desc != record.desc) {
        if (record.role == ColliderRole::Probe) {
            // Wheels change radius every step in mud: resize the sphere in place.
            record.desc = desc;
            // The floor keeps the sphere from vanishing: a radius of 0 becomes 0.001.
            static_cast<btSphereShape&>(*record.shape.shape)
                .setUnscaledRadius(std::max(desc.size.x, 1e-3f));
        } else if (record.role == ColliderRole::Child) {
            // Stored now, so the next comparison matches and the body is not rebuilt on each step.
            record.desc = desc;
            record.body->dirty = true;
        } else {
            record.resolve = true;
            return;
        }
    }
    // Measured up to the body's transform instead of the root, to find movement of the collider
    // within its body.
    const uint64_t stamp = ChainStamp(collider.transform(), &record.body->rigidbody->transform());
    if (stamp != record.stamp) {
        // The collider now hangs under a different body, or under none.
        if (RecordOf(collider.attachedRigidbody()) != record.body) {
            record.resolve = true;
            return;
        }
        if (record.role == ColliderRole::Child) {
            record.body->dirty = true;
        } else if (collider.transform().lossyScale() != record.scale &&
                   record.role == ColliderRole::Trigger) {
            record.resolve = true;
            return;
        }
        record.stamp = stamp;
    }
    // A carried trigger is a separate Bullet object that does not follow the body by itself, so it
    // is placed on each step, even with an unchanged stamp.
    if (record.role == ColliderRole::Trigger) {
        ColliderObjects::Place(record, *dynamics_);
    }
}

void PhysicsWorld::SyncJoint(JointRecord& record) {
    const Joint& joint = *record.joint;
    const Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    const Rigidbody* other = joint.connectedBody.get();
    // The flag lets a joint with no connected body be told from one whose connected body is set
    // but has no record; RecordOf gives null for both.
    JointBuilder::Sync(record, RecordOf(own), RecordOf(other), other != nullptr, *dynamics_);
}

void PhysicsWorld::WriteBack() {
    // Parents first, so a body below another one lands where it was simulated.
    writeOrder_.clear();
    for (auto& record : bodies_) {
        if (record->inWorld && !record->kinematic) {
            writeOrder_.emplace_back(Depth(record->rigidbody->transform()), record.get());
        }
    }
    // Depths 2, 0, 1 are written as 0, 1, 2. Writing a parent after its child would drag the child
    // away from its simulated pose. Bodies of equal depth keep their joining order.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, record] : writeOrder_) {
        const bool active = record->body->isActive();
        // A body that fell asleep in this step is written once more, so its transform ends at the
        // final pose; after that it is left alone.
        if (active || record->wasActive) {
            BodyBuilder::WriteBack(*record);
        }
        record->wasActive = active;
    }
    // Stamps are taken once all poses are written, since writing a parent also changes the chain
    // of bodies below it. Stamping in the loop above could make the next SyncBody take simulated
    // motion for a move by code.
    for (auto& [depth, record] : writeOrder_) {
        record->stamp = ChainStamp(record->rigidbody->transform());
    }
}

}  // namespace platform
