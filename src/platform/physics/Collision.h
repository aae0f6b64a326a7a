#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter receives: the other side of a new contact.
struct Collision {
    Ref<Collider> collider;  // the other collider
    // Velocity of the other side minus this side's, as they were before the impact was resolved.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    size_t contactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(size_t index) const { return contacts[index]; }
    // The other side's object, rigid body (or nullptr) and transform; nullptr once it is gone.
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace platform
