/*
 * Resolves the other side of a contact afresh on each call through the collider reference, so a
 * collider destroyed after the event yields nullptr. transform() goes through gameObject() and
 * relies on its null check.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

GameObject* Collision::gameObject() const {
    const Collider* other = collider.get();
    return other != nullptr ? &other->gameObject() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
    const Collider* other = collider.get();
    return other != nullptr ? other->attachedRigidbody() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* object = gameObject();
    return object != nullptr ? &object->transform() : nullptr;
}

}  // namespace platform
