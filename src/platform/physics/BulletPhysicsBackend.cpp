/*
 * Drops empty physics worlds, then steps the given scene's world if it has one.
 */
#include "platform/physics/BulletPhysicsBackend.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

void BulletPhysicsBackend::Step(Scene& scene, float seconds) {
    PhysicsWorld::DropEmpty();
    if (PhysicsWorld* world = PhysicsWorld::Find(scene)) {
        world->Step(seconds);
    }
}

}  // namespace platform
