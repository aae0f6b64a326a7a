#pragma once

#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned rectangle in a widget's local units: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    float width() const { return size.x; }
    float height() const { return size.y; }
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
    // The point at `normalized` (0..1 on each axis) inside the rectangle.
    glm::vec2 PointAt(glm::vec2 normalized) const { return min + size * normalized; }
};

}  // namespace platform
