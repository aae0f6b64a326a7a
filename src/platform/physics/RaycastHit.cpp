/*
 * Looks the collider up through its reference on every call, so both lookups return null once that
 * yields nothing, and a collider without a body falls back to its own transform.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Rigidbody* RaycastHit::rigidbody() const {
    const Collider* hit = collider.get();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    const Collider* hit = collider.get();
    if (hit == nullptr) {
        return nullptr;
    }
    Rigidbody* body = hit->attachedRigidbody();
    return body != nullptr ? &body->transform() : &hit->transform();
}

}  // namespace platform
