#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;

    // The collider's rigid body, or nullptr.
    Rigidbody* rigidbody() const;
    // The rigid body's transform when there is one, else the collider's; nullptr once gone.
    Transform* transform() const;
};

}  // namespace platform
