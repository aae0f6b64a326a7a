#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/GameObject.h"

namespace platform {

class Scene;

// Where a copy goes. Without a position/rotation the copy keeps the original's local
// placement under its new parent.
struct Placement {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    Transform* parent = nullptr;
};

// Copies an object (a template or an object of a scene) with its children, components and
// field values. Handles that point inside the copied hierarchy are re-pointed to the copies;
// the copy's name is the original's followed by "(Clone)". The copy wakes as a whole.
class ObjectCopier {
public:
    static GameObject& Instantiate(const GameObject& original, Scene& into,
                                   const Placement& placement = {});
};

}  // namespace platform
