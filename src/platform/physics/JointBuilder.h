#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace platform {

struct BodyRecord;
struct JointRecord;

// Forms joints as Bullet constraints once their bodies are in the world, re-forms them after
// a body was rebuilt, and applies the per-step settings (motor, limits, break threshold).
class JointBuilder {
public:
    // `a` is the joint's own body, `b` the connected one (null for the world); either may be
    // null or still rebuilding, and then the joint waits.
    static void Sync(JointRecord& record, BodyRecord* a, BodyRecord* b, bool wantsB,
                     btDiscreteDynamicsWorld& world);
    static void Release(JointRecord& record, btDiscreteDynamicsWorld& world);
    static void Apply(JointRecord& record, float step);
    // Bullet switches a constraint off once it broke.
    static bool Broken(const JointRecord& record);

private:
    static std::unique_ptr<btTypedConstraint> Form(const JointRecord& record);
    static bool Current(const JointRecord& record, const BodyRecord* a, const BodyRecord* b);
};

}  // namespace platform
