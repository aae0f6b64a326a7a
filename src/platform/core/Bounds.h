/*
 * Keeps a box as centre and half size, so overlap tests compare distances per axis and corners are
 * derived on request.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace platform {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }
    bool Contains(glm::vec3 point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
    // Boxes that only touch count: centres 3 apart with half sizes 1 and 2 intersect.
    bool Intersects(const Bounds& other) const {
        return glm::all(
            glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
    }
    // A default box is the point at the origin, so growing one keeps the origin inside.
    void Encapsulate(glm::vec3 point) {
        *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
    }
};

}  // namespace platform
