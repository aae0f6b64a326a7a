#include "platform/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SprungMass.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSlip.h"

namespace platform {
namespace {

constexpr int kIterations = 4;
// Below this contact speed, with no drive torque, the tyre holds like static friction, so a
// braked truck does not creep down a slope.
constexpr float kHoldSpeed = 0.3f;
constexpr float kHoldTorque = 1.0f;
// Drive torque that wakes a sleeping vehicle (neutral holds a token 0.01).
constexpr float kWakeTorque = 1.0f;
constexpr float kMinimumRadius = 1e-3f;

btVector3 PointVelocity(const btRigidBody* body, const btVector3& point) {
    if (body == nullptr) {
        return btVector3(0.0f, 0.0f, 0.0f);
    }
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

float InverseMassAlong(const btRigidBody& body, const btVector3& arm, const btVector3& direction) {
    const btVector3 angular = arm.cross(direction);
    return body.getInvMass() + angular.dot(body.getInvInertiaTensorWorld() * angular);
}

// Keeps a pair of impulses within the tyre's grip: each direction within what its own slip
// gives, and the two together inside the friction ellipse of the peak grip. Scaling the pair
// by the slip-based limits alone would let a direction with next to no slip (and so next to
// no grip of its own) wipe out the other: a wheel rolling straight ahead lost its pull to a
// trace of sideways creep.
void Ellipse(float& forward, float& sideways, float limitForward, float limitSideways,
             float peakForward, float peakSideways) {
    forward = std::clamp(forward, -limitForward, limitForward);
    sideways = std::clamp(sideways, -limitSideways, limitSideways);
    float use = 0.0f;
    if (peakForward > 0.0f) {
        use += (forward / peakForward) * (forward / peakForward);
    }
    if (peakSideways > 0.0f) {
        use += (sideways / peakSideways) * (sideways / peakSideways);
    }
    if (use > 1.0f) {
        const float scale = 1.0f / std::sqrt(use);
        forward *= scale;
        sideways *= scale;
    }
}

// Applies an impulse at the force point and its reaction to a movable ground.
void Push(btRigidBody& body, const btVector3& impulse, const btVector3& arm, btRigidBody* ground,
          const btVector3& point) {
    body.applyImpulse(impulse, arm);
    if (ground != nullptr && ground->getInvMass() > 0.0f) {
        ground->applyImpulse(-impulse, point - ground->getCenterOfMassPosition());
        ground->activate(true);
    }
}

btRigidBody* GroundBody(const btCollisionObject* object) {
    return btRigidBody::upcast(const_cast<btCollisionObject*>(object));
}

void IntegrateForces(btRigidBody& body, float step) {
    // Forces and gravity enter the velocity here, before the tyres, so the grip can cancel
    // them within the same step; Bullet's solver then has nothing left to add.
    body.setLinearVelocity(body.getLinearVelocity() +
                           body.getTotalForce() * (body.getInvMass() * step));
    body.setAngularVelocity(body.getAngularVelocity() +
                            body.getInvInertiaTensorWorld() * body.getTotalTorque() * step);
    body.clearForces();
}

// A sleeping vehicle wakes for drive torque or a released brake.
bool WantsToMove(const BodyRecord& body) {
    return std::any_of(body.wheels.begin(), body.wheels.end(), [](const ColliderRecord* record) {
        const WheelCollider& wheel = *record->wheel;
        return std::abs(wheel.motorTorque) > kWakeTorque || wheel.brakeTorque < record->heldBrake;
    });
}

}  // namespace

void WheelSolver::Solve(const btCollisionWorld& world, RayNeighbourhood& near, BodyRecord& body,
                        float step, glm::vec3 gravity) {
    btRigidBody& rigid = *body.body;
    const bool simulated = !body.kinematic;
    if (simulated && !rigid.isActive()) {
        if (!WantsToMove(body)) {
            return;
        }
        rigid.activate(true);
    }
    // The damper reads the contact speed before this step's forces arrive; otherwise it would
    // mistake gravity's pull for compression and hold the body too high.
    Measure(world, near, body, gravity);
    if (simulated) {
        IntegrateForces(rigid, step);
        Suspend(rigid, step);
    }
    Spin(step);
    if (simulated) {
        PrepareGrip(rigid, step);
    }
    for (int i = 0; i < kIterations; ++i) {
        Iterate(rigid, step);
    }
    Finish(rigid, step);
}

void WheelSolver::Measure(const btCollisionWorld& world, RayNeighbourhood& near, BodyRecord& body,
                          glm::vec3 gravity) {
    const btRigidBody& rigid = *body.body;
    const btTransform& frame = rigid.getCenterOfMassTransform();
    contacts_.clear();
    positions_.clear();
    for (ColliderRecord* record : body.wheels) {
        WheelCollider& wheel = *record->wheel;
        Contact contact;
        contact.record = record;
        contact.wheel = &wheel;
        Place(contact, *record, body);
        const float steer = wheel.steerAngle * kDeg2Rad;
        const btMatrix3x3& basis = contact.frame.getBasis();
        contact.up = basis.getColumn(1);
        contact.axle = basis.getColumn(0) * std::cos(steer) - basis.getColumn(2) * std::sin(steer);
        contact.radius = std::max(wheel.radius, kMinimumRadius);
        contact.inertia = std::max(0.5f * wheel.mass * contact.radius * contact.radius, 1e-4f);
        Touch(contact, world, near, body);
        const btVector3 local = frame.invXform(contact.center);
        positions_.emplace_back(local.x(), local.z());
        contacts_.push_back(contact);
    }
    shares_.assign(contacts_.size(), 0.0f);
    SolveSprungMasses(positions_, body.mass, shares_);
    const float weight = body.gravity ? glm::length(gravity) : 0.0f;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        Load(contacts_[i], rigid, shares_[i], weight);
    }
}

// The wheel rides on the body: its pose comes from the body's, through a frame kept from the
// transforms while they stay put.
void WheelSolver::Place(Contact& contact, ColliderRecord& record, const BodyRecord& body) {
    const btTransform& frame = body.body->getCenterOfMassTransform();
    const Transform& transform = record.wheel->transform();
    const uint64_t stamp = ChainStamp(transform, &body.rigidbody->transform());
    if (stamp != record.wheelStamp || body.generation != record.wheelGeneration) {
        record.wheelFrame = frame.inverseTimes(WorldPose(transform));
        record.wheelScale = transform.lossyScale();
        record.wheelStamp = stamp;
        record.wheelGeneration = body.generation;
    }
    contact.frame = frame * record.wheelFrame;
    contact.center = contact.frame(ToBt(record.wheel->center * record.wheelScale));
}

void WheelSolver::Touch(Contact& contact, const btCollisionWorld& world, RayNeighbourhood& near,
                        const BodyRecord& body) {
    const WheelCollider& wheel = *contact.wheel;
    const float travel = std::max(wheel.suspensionDistance, 0.0f);
    RayRequest ray;
    ray.origin = ToGlm(contact.center);
    ray.direction = -ToGlm(contact.up);
    ray.maxDistance = travel + contact.radius;
    ray.layerMask = Physics::GetLayerCollisionMask(wheel.gameObject().layer());
    ray.ignoreBody = &body;
    contact.grounded = RayQuery::Closest(world, ray, contact.ground, &near);
    if (!contact.grounded) {
        return;
    }
    contact.groundBody = GroundBody(contact.ground.object);
    contact.point = ToBt(contact.ground.point);
    contact.normal = ToBt(contact.ground.normal);
    contact.compression = std::clamp(ray.maxDistance - contact.ground.distance, 0.0f, travel);
    btVector3 forward = contact.axle.cross(contact.normal);
    if (forward.length2() < 1e-12f) {
        btVector3 unused;
        btPlaneSpace1(contact.normal, forward, unused);  // a wheel lying on its side
    }
    contact.forward = forward.normalized();
    contact.sideways = contact.normal.cross(contact.forward);
}

void WheelSolver::Load(Contact& contact, const btRigidBody& body, float share,
                       float gravity) const {
    WheelCollider& wheel = *contact.wheel;
    wheel.sprungMass_ = share;
    const float travel = std::max(wheel.suspensionDistance, 0.0f);
    const JointSpring& spring = wheel.suspensionSpring;
    // Forces act where the wheel's bottom is at rest, raised by the force point distance.
    const float below =
        travel * (1.0f - spring.targetPosition) + contact.radius - wheel.forceAppPointDistance;
    contact.arm = contact.center - contact.up * below - body.getCenterOfMassPosition();
    if (!contact.grounded) {
        return;
    }
    const btVector3 relative =
        PointVelocity(&body, contact.point) - PointVelocity(contact.groundBody, contact.point);
    const float compressing = -relative.dot(contact.up);
    const float force = share * gravity +
                        spring.spring * (contact.compression - spring.targetPosition * travel) +
                        spring.damper * compressing;
    contact.load = std::max(force, 0.0f);
}

void WheelSolver::Suspend(btRigidBody& body, float step) const {
    for (const Contact& contact : contacts_) {
        if (contact.grounded && contact.load > 0.0f) {
            Push(body, contact.up * (contact.load * step), contact.arm, contact.groundBody,
                 contact.point);
        }
    }
}

void WheelSolver::Spin(float step) {
    for (Contact& contact : contacts_) {
        WheelCollider& wheel = *contact.wheel;
        float& omega = wheel.angularVelocity_;
        omega += wheel.motorTorque * step / contact.inertia;
        omega /= 1.0f + std::max(wheel.wheelDampingRate, 0.0f) * step / contact.inertia;
    }
}

btVector3 WheelSolver::SlipVelocity(const Contact& contact, const btRigidBody& body) const {
    return body.getVelocityInLocalPoint(contact.arm) -
           PointVelocity(contact.groundBody, contact.point);
}

void WheelSolver::PrepareGrip(const btRigidBody& body, float step) {
    for (Contact& contact : contacts_) {
        if (!contact.grounded) {
            continue;
        }
        const WheelCollider& wheel = *contact.wheel;
        const btVector3 velocity = SlipVelocity(contact, body);
        const float forward = velocity.dot(contact.forward);
        const float sideways = velocity.dot(contact.sideways);
        const float rim = wheel.angularVelocity_ * contact.radius;
        const bool hold = std::abs(wheel.motorTorque) < kHoldTorque &&
                          forward * forward + sideways * sideways < kHoldSpeed * kHoldSpeed;
        const float gripForward = hold ? wheel.forwardFriction.Peak()
                                       : wheel.forwardFriction.Evaluate(ForwardSlip(forward, rim));
        const float gripSideways =
            hold ? wheel.sidewaysFriction.Peak()
                 : wheel.sidewaysFriction.Evaluate(SidewaysSlip(sideways, forward));
        contact.limitForward = std::max(gripForward, 0.0f) * contact.load * step;
        contact.limitSideways = std::max(gripSideways, 0.0f) * contact.load * step;
        contact.peakForward = std::max(wheel.forwardFriction.Peak(), 0.0f) * contact.load * step;
        contact.peakSideways = std::max(wheel.sidewaysFriction.Peak(), 0.0f) * contact.load * step;
        contact.inverseMassForward = InverseMassAlong(body, contact.arm, contact.forward);
        contact.inverseMassSideways = InverseMassAlong(body, contact.arm, contact.sideways);
    }
}

void WheelSolver::Iterate(btRigidBody& body, float step) {
    for (Contact& contact : contacts_) {
        if (contact.grounded && contact.limitForward + contact.limitSideways > 0.0f) {
            Grip(contact, body, step);
        } else {
            Brake(contact, step);
        }
    }
}

// The brake stops the wheel if it can and holds it with what is left.
void WheelSolver::Brake(Contact& contact, float step) {
    float& omega = contact.wheel->angularVelocity_;
    const float capacity = std::max(contact.wheel->brakeTorque, 0.0f) * step;
    const float held =
        std::clamp(contact.impulseBrake - omega * contact.inertia, -capacity, capacity);
    omega += (held - contact.impulseBrake) / contact.inertia;
    contact.impulseBrake = held;
}

// One pass of the tyre against the ground, solved together with the brake: a wheel the brake
// can hold is treated as locked, so the whole grip acts on the body at once.
void WheelSolver::Grip(Contact& contact, btRigidBody& body, float step) {
    const float omega = contact.wheel->angularVelocity_;
    const float radius = contact.radius;
    const float inertia = contact.inertia;
    const float capacity = std::max(contact.wheel->brakeTorque, 0.0f) * step;
    const btVector3 velocity = SlipVelocity(contact, body);
    const float forwardSpeed = velocity.dot(contact.forward);

    float deltaForward = -forwardSpeed / contact.inverseMassForward;
    const float lockingBrake = contact.impulseBrake + radius * deltaForward - inertia * omega;
    if (capacity <= 0.0f || std::abs(lockingBrake) > capacity) {
        // The wheel turns: the brake slips at its capacity and the tyre works on the rim.
        const float braked = std::clamp(lockingBrake, -capacity, capacity);
        const float spin = omega + (braked - contact.impulseBrake) / inertia;
        deltaForward = -(forwardSpeed - spin * radius) /
                       (contact.inverseMassForward + radius * radius / inertia);
    }
    float forward = contact.impulseForward + deltaForward;
    float sideways = contact.impulseSideways -
                     velocity.dot(contact.sideways) / std::max(contact.inverseMassSideways, 1e-12f);
    Ellipse(forward, sideways, contact.limitForward, contact.limitSideways, contact.peakForward,
            contact.peakSideways);
    deltaForward = forward - contact.impulseForward;
    const float deltaSideways = sideways - contact.impulseSideways;
    contact.impulseForward = forward;
    contact.impulseSideways = sideways;
    Push(body, contact.forward * deltaForward + contact.sideways * deltaSideways, contact.arm,
         contact.groundBody, contact.point);
    contact.wheel->angularVelocity_ -= deltaForward * radius / inertia;
    Brake(contact, step);
}

void WheelSolver::Finish(const btRigidBody& body, float step) {
    for (Contact& contact : contacts_) {
        WheelCollider& wheel = *contact.wheel;
        wheel.spin_ = std::fmod(wheel.spin_ + wheel.angularVelocity_ * step * kRad2Deg, 360.0f);
        wheel.grounded_ = contact.grounded;
        contact.record->heldBrake = wheel.brakeTorque;
        wheel.compression_ = contact.grounded ? contact.compression : 0.0f;
        if (contact.grounded) {
            const btVector3 velocity = SlipVelocity(contact, body);
            const float forward = velocity.dot(contact.forward);
            WheelHit& hit = wheel.hit_;
            hit.point = contact.ground.point;
            hit.normal = contact.ground.normal;
            hit.forwardDir = ToGlm(contact.forward);
            hit.sidewaysDir = ToGlm(contact.sideways);
            hit.force = contact.load;
            hit.forwardSlip = ForwardSlip(forward, wheel.angularVelocity_ * contact.radius);
            hit.sidewaysSlip = SidewaysSlip(velocity.dot(contact.sideways), forward);
            hit.collider = contact.ground.collider->collider;
        }
        if (btCollisionObject* probe = contact.record->object.get()) {
            const float hang = std::max(wheel.suspensionDistance, 0.0f) - wheel.compression_;
            probe->setWorldTransform(
                btTransform(contact.frame.getBasis(), contact.center - contact.up * hang));
        }
    }
}

}  // namespace platform
