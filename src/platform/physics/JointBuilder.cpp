/*
 * Keeps a joint's Bullet constraint in step with its bodies and settings. Sync releases a
 * constraint whose bodies are unready, exchanged or rebuilt, and forms a new one through Form once
 * they are ready. Apply then copies the component's current settings into it, so edits take effect
 * without forming it again. The joint's class decides the constraint type in Form, and the casts
 * in Apply depend on that same choice.
 */
#include "platform/physics/JointBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/JointRecord.h"
#include "platform/physics/TiltJoint.h"

namespace platform {
namespace {

bool Ready(const BodyRecord* body) {
    return body != nullptr && body->inWorld && !body->dirty;
}

// Needs a formed record, as record.a is null otherwise; Apply checks this first.
void Wake(const JointRecord& record) {
    record.a->body->activate(true);
    if (record.b != nullptr) {
        record.b->body->activate(true);
    }
}

void ApplyTilt(const TiltJoint& joint, btGeneric6DofSpring2Constraint& constraint) {
    // The cap stays short of 90 degrees, where Euler angles become ambiguous. A maxTilt of 30
    // allows about 0.52 radians either way on the three angular axes.
    const float limit = std::clamp(joint.maxTilt, 0.0f, 80.0f) * kDeg2Rad;
    constraint.setAngularLowerLimit(btVector3(-limit, -limit, -limit));
    constraint.setAngularUpperLimit(btVector3(limit, limit, limit));
    for (int axis = 3; axis < 6; ++axis) {
        constraint.setStiffness(axis, std::max(joint.spring, 0.0f));
        constraint.setDamping(axis, std::max(joint.damper, 0.0f));
    }
}

}  // namespace

// A rebuilt body keeps its record but changes its generation, so comparing pointers alone would
// miss it. `a` must not be null; Sync ensures that by testing readiness first.
bool JointBuilder::Current(const JointRecord& record, const BodyRecord* a, const BodyRecord* b) {
    return record.a == a && record.b == b && a->generation == record.generationA &&
           (b == nullptr || b->generation == record.generationB);
}

void JointBuilder::Sync(JointRecord& record, BodyRecord* a, BodyRecord* b, bool wantsB,
                        btDiscreteDynamicsWorld& world) {
    // A wanted but absent second body keeps the joint waiting instead of tying it to the world. A
    // body cannot be joined to itself.
    const bool ready = Ready(a) && (!wantsB || Ready(b)) && a != b;
    if (record.constraint != nullptr && (!ready || !Current(record, a, b))) {
        Release(record, world);
    }
    // A broken joint is not formed again, even when its bodies are ready.
    if (!ready || record.broken || record.constraint != nullptr) {
        return;
    }
    record.a = a;
    record.b = b;
    record.generationA = a->generation;
    record.generationB = b != nullptr ? b->generation : 0;
    record.constraint = Form(record);
    // Bullet's flag means the reverse of enableCollision: true turns off collisions between the
    // linked bodies.
    world.addConstraint(record.constraint.get(), !record.joint->enableCollision);
    record.motorOn = false;
}

std::unique_ptr<btTypedConstraint> JointBuilder::Form(const JointRecord& record) {
    const Joint& joint = *record.joint;
    const Transform& transform = joint.transform();
    const btVector3 anchor = ToBt(transform.TransformPoint(joint.anchor));
    btRigidBody& a = *record.a->body;
    btRigidBody& b = record.b != nullptr ? *record.b->body : btTypedConstraint::getFixedBody();
    const btTransform& frameA = a.getCenterOfMassTransform();
    // The fixed body stands for the world, so world coordinates serve as its local ones.
    const btTransform frameB =
        record.b != nullptr ? b.getCenterOfMassTransform() : btTransform::getIdentity();
    if (dynamic_cast<const HingeJoint*>(&joint) != nullptr) {
        const btVector3 axis = ToBt(glm::normalize(transform.TransformDirection(joint.axis)));
        // Pivots and axes are given in each body's centre-of-mass frame. With an unrotated body at
        // x = 2 and the anchor at x = 3, the pivot is at x = 1. The transposed basis is the
        // inverse rotation.
        const btVector3 pivotA = frameA.invXform(anchor);
        const btVector3 axisA = frameA.getBasis().transpose() * axis;
        if (record.b == nullptr) {
            return std::make_unique<btHingeConstraint>(a, pivotA, axisA);
        }
        return std::make_unique<btHingeConstraint>(a, b, pivotA, frameB.invXform(anchor), axisA,
                                                   frameB.getBasis().transpose() * axis);
    }
    // Both frames describe this one world pose, so the joint starts with no offset and no angle
    // between the bodies.
    const btTransform at(btQuaternion::getIdentity(), anchor);
    if (dynamic_cast<const TiltJoint*>(&joint) != nullptr) {
        auto tilt = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA.inverseTimes(at),
                                                                     frameB.inverseTimes(at));
        // Equal limits of zero lock the three linear axes. Axes 3 to 5 are the angular ones, whose
        // springs pull back to the pose at forming.
        tilt->setLinearLowerLimit(btVector3(0, 0, 0));
        tilt->setLinearUpperLimit(btVector3(0, 0, 0));
        for (int axis = 3; axis < 6; ++axis) {
            tilt->enableSpring(axis, true);
            tilt->setEquilibriumPoint(axis, 0.0f);
        }
        return tilt;
    }
    // Joint classes other than the two above are held rigidly.
    return std::make_unique<btFixedConstraint>(a, b, frameA.inverseTimes(at),
                                               frameB.inverseTimes(at));
}

void JointBuilder::Release(JointRecord& record, btDiscreteDynamicsWorld& world) {
    if (record.constraint != nullptr) {
        // The world keeps a plain pointer, so the constraint must leave it before being destroyed.
        world.removeConstraint(record.constraint.get());
        record.constraint.reset();
    }
    record.a = nullptr;
    record.b = nullptr;
}

void JointBuilder::Apply(JointRecord& record, float step) {
    if (record.constraint == nullptr) {
        return;
    }
    const Joint& joint = *record.joint;
    // Bullet compares impulses, so the force is scaled by the step: 500 N over 0.02 s gives a
    // threshold of 10. The same holds for the motor force below.
    record.constraint->setBreakingImpulseThreshold(
        std::isfinite(joint.breakForce) ? joint.breakForce * step : SIMD_INFINITY);
    if (const auto* tilt = dynamic_cast<const TiltJoint*>(&joint)) {
        ApplyTilt(*tilt, static_cast<btGeneric6DofSpring2Constraint&>(*record.constraint));
        return;
    }
    const auto* hinge = dynamic_cast<const HingeJoint*>(&joint);
    if (hinge == nullptr) {
        return;
    }
    auto& constraint = static_cast<btHingeConstraint&>(*record.constraint);
    constraint.enableAngularMotor(hinge->useMotor, hinge->motor.targetVelocity * kDeg2Rad,
                                  hinge->motor.force * step);
    if (hinge->useLimits) {
        constraint.setLimit(hinge->limits.min * kDeg2Rad, hinge->limits.max * kDeg2Rad);
    } else {
        constraint.setLimit(1.0f, -1.0f);  // a range below zero means no limit
    }
    // A running motor wakes the bodies on each call, since sleeping ones would not turn. The
    // comparison adds one wake after switching off.
    if (hinge->useMotor || hinge->useMotor != record.motorOn) {
        Wake(record);
    }
    record.motorOn = hinge->useMotor;
}

bool JointBuilder::Broken(const JointRecord& record) {
    return record.constraint != nullptr && !record.constraint->isEnabled();
}

}  // namespace platform
