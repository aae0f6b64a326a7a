/*
 * Passes motion calls to the Bullet body while the record is in a world, and otherwise answers
 * from values stored in the component. Velocity setters write to both places, whereas forces and
 * torques given outside a world are dropped. Relative variants rotate their vector into world
 * space first, and every force ends in AddForceAtPosition.
 */
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

bool Rigidbody::simulated() const {
    return record_ != nullptr && record_->inWorld;
}

glm::vec3 Rigidbody::velocity() const {
    return simulated() ? ToGlm(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    velocity_ = velocity;
    if (simulated()) {
        record_->body->setLinearVelocity(ToBt(velocity));
        // A sleeping body is not integrated, so without waking it the new velocity would not move
        // it.
        record_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return simulated() ? ToGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    angularVelocity_ = velocity;
    if (simulated()) {
        record_->body->setAngularVelocity(ToBt(velocity));
        record_->body->activate(true);
    }
}

glm::vec3 Rigidbody::centerOfMass() const {
    return centerOfMass_.value_or(automaticCenterOfMass_);
}

void Rigidbody::SetCenterOfMass(glm::vec3 localPoint) {
    centerOfMass_ = localPoint;
    if (record_ != nullptr) {
        // Only flags the record; the Bullet body keeps its present centre of mass when this
        // returns.
        record_->dirty = true;
    }
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (record_ != nullptr) {
        record_->dirty = true;
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return simulated() ? ToGlm(record_->body->getCenterOfMassPosition())
                       : transform().TransformPoint(centerOfMass());
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
    if (simulated()) {
        const btRigidBody& body = *record_->body;
        // Despite its name, Bullet's call takes an offset from the centre of mass in world axes.
        // Spinning at (0, 0, 2), a point at offset (1, 0, 0) gains (0, 2, 0).
        return ToGlm(
            body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
    }
    return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    // Acting at the centre of mass makes the arm zero, so no spin results.
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(glm::vec3 localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    // Tests the record's kinematic flag, not the public isKinematic field, which may have been
    // changed since.
    if (!simulated() || record_->kinematic) {
        return;
    }
    btRigidBody& body = *record_->body;
    body.activate(true);
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    const float mass = record_->mass;
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: acceleration 3 on mass 4
            // becomes force 12 and yields 3 again.
            body.applyForce(ToBt(force * mass), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(ToBt(force * mass), arm);
            break;
    }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!simulated() || record_->kinematic) {
        return;
    }
    btRigidBody& body = *record_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Summed in the record because applyTorque would scale it by the inverse inertia;
            // repeated calls add up.
            record_->angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Added straight to the velocity, so inertia plays no part.
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
            break;
    }
}

void Rigidbody::AddRelativeTorque(glm::vec3 localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

bool Rigidbody::IsSleeping() const {
    return simulated() && !record_->kinematic && !record_->body->isActive();
}

void Rigidbody::Sleep() {
    if (simulated() && !record_->kinematic) {
        btRigidBody& body = *record_->body;
        // Cleared first so that a later wake-up does not resume the old motion.
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Bullet ignores this request on a body whose deactivation is disabled.
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (simulated()) {
        record_->body->activate(true);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::For(gameObject().scene()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Uses the remembered world instead of looking it up through the scene again.
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

}  // namespace platform
