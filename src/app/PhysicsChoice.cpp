/*
 * Builds the Bullet physics backend that Game::Run hands to the engine.
 */
#include "app/Backends.h"
#include "platform/physics/BulletPhysicsBackend.h"

namespace mudtruck {

std::unique_ptr<platform::PhysicsBackend> MakePhysicsBackend() {
    return std::make_unique<platform::BulletPhysicsBackend>();
}

}  // namespace mudtruck
