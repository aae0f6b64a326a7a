#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Collider;

// One point where two colliders touch, seen from the side that receives it.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // points from the other collider towards this one
    float separation = 0.0f;  // negative while the two overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

}  // namespace platform
