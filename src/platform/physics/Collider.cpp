/*
 * Ties a collider's enabled state to membership in its scene's physics world, and finds the body
 * it belongs to by walking up the parents.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* node = &transform(); node != nullptr; node = node->parent()) {
        Rigidbody* body = node->gameObject().GetComponent<Rigidbody>();
        // A disabled body is skipped and the search goes on upwards.
        if (body != nullptr && body->enabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::For(gameObject().scene()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

}  // namespace platform
