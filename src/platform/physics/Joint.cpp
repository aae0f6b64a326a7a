/*
 * Adds the joint to its scene's physics world when enabled and removes it from world_ when
 * disabled.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Joint::OnEnable() {
    PhysicsWorld::For(gameObject().scene()).AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_ != nullptr) {
        world_->RemoveJoint(*this);
    }
}

}  // namespace platform
