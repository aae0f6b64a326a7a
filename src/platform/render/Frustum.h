#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Bounds.h"

namespace platform {

// The six planes of a view volume, taken from its view-projection matrix.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box lies wholly outside one of the planes.
    bool Intersects(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace platform
