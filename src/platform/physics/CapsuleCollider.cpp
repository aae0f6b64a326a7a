/*
 * Computes a capsule's world bounds and its unscaled shape description, clamping an out-of-range
 * direction to an axis in both.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/ColliderBounds.h"

namespace platform {

Bounds CapsuleCollider::bounds() const {
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    // The larger scale across the axis sets the radius, so the capsule stays round under uneven
    // scale.
    const float worldRadius = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Radius 0.5 and height 2 at scale 1 leave 0.5 on each side; a height below the diameter gives
    // zero, a sphere.
    const float halfSegment = std::max(0.0f, height * scale[axis] * 0.5f - worldRadius);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 worldAxis = transform().rotation() * localAxis;
    const glm::vec3 middle = transform().TransformPoint(center);
    const glm::vec3 a = middle + worldAxis * halfSegment;
    const glm::vec3 b = middle - worldAxis * halfSegment;
    return Bounds::FromMinMax(glm::min(a, b) - worldRadius, glm::max(a, b) + worldRadius);
}

ShapeDesc CapsuleCollider::shapeDesc() const {
    ShapeDesc desc;
    desc.kind = ShapeDesc::Kind::Capsule;
    desc.center = center;
    desc.size = glm::vec3(radius, height, 0.0f);
    desc.direction = std::clamp(direction, 0, 2);
    return desc;
}

}  // namespace platform
