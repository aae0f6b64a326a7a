#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

class PhysicMaterial;
struct ColliderRecord;

// The Bullet objects of colliders that are not part of a compound body: static shapes,
// triggers (fixed, or carried by a body) and the sensing spheres of wheels.
class ColliderObjects {
public:
    // Builds the shape and object for the record's role; leaves the record detached when the
    // collider has nothing to collide with.
    static void Create(ColliderRecord& record, btCollisionWorld& world);
    static void Destroy(ColliderRecord& record, btCollisionWorld& world);
    // Moves the object to the collider's current transform.
    static void Place(ColliderRecord& record, btCollisionWorld& world);
    static void ApplyMaterial(ColliderRecord& record);
    // Bullet multiplies the two sides' values; square roots let equal materials keep theirs.
    static void SetSurface(btCollisionObject& object, const PhysicMaterial* material);
};

}  // namespace platform
