#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Collider;

struct TouchPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b towards a
    float separation = 0.0f;
};

// A trigger or collision event between colliders a and b (a joined the world first).
struct PhysicsEvent {
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };

    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    glm::vec3 velocityA{0.0f};  // before the step resolved the contact
    glm::vec3 velocityB{0.0f};
    std::vector<TouchPoint> points;
};

}  // namespace platform
