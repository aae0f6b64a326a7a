#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Bounds.h"

namespace platform {

// The world box around a local box (centre, half size) seen through `toWorld`.
Bounds TransformedBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 halfExtents);
// The world box around a sphere of world radius `radius`.
Bounds SphereBounds(glm::vec3 center, float radius);
float MaxAbsComponent(glm::vec3 v);

}  // namespace platform
