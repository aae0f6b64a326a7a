/*
 * Reads the hinge's angle and speed from its Bullet constraint, in degrees, and gives 0 until
 * JointBuilder has formed one.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/MathUtil.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/JointRecord.h"

namespace platform {
namespace {

// The cast relies on JointBuilder forming a btHingeConstraint for a HingeJoint.
const btHingeConstraint* Formed(const JointRecord* record) {
    return record != nullptr ? static_cast<const btHingeConstraint*>(record->constraint.get())
                             : nullptr;
}

}  // namespace

float HingeJoint::angle() const {
    const btHingeConstraint* hinge = Formed(record());
    return hinge != nullptr ? const_cast<btHingeConstraint*>(hinge)->getHingeAngle() * kRad2Deg
                            : 0.0f;
}

float HingeJoint::velocity() const {
    const btHingeConstraint* hinge = Formed(record());
    if (hinge == nullptr) {
        return 0.0f;
    }
    const btRigidBody& a = hinge->getRigidBodyA();
    const btRigidBody& b = hinge->getRigidBodyB();
    // Bullet's hinge turns about the z column of its frame, here brought from body A's space to
    // the world. Spins of 3 and 1 rad/s along it give 2 rad/s, about 114.6 degrees per second.
    const btVector3 axis =
        a.getCenterOfMassTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
    return (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis) * kRad2Deg;
}

}  // namespace platform
