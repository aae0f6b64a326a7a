/*
 * Helpers for the world-space boxes of colliders.
 */
#include "platform/physics/ColliderBounds.h"

#include <algorithm>
#include <cmath>

namespace platform {

Bounds TransformedBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 halfExtents) {
    const glm::vec3 worldCenter(toWorld * glm::vec4(center, 1.0f));
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Summing absolute axes gives the tightest box around the rotated one: half sizes of 1
        // turned 45 degrees about z reach 1.414 in x and y.
        extents += glm::abs(glm::vec3(toWorld[axis])) * halfExtents[axis];
    }
    return Bounds{worldCenter, extents};
}

Bounds SphereBounds(glm::vec3 center, float radius) {
    return Bounds{center, glm::vec3(std::abs(radius))};
}

float MaxAbsComponent(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}  // namespace platform
