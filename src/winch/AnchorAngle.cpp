/*
 * Gets the angle from the dot product divided by both lengths, so neither vector has to be of unit
 * length.
 */
#include "winch/AnchorAngle.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"

namespace mudtruck {

float AnchorAngle(glm::vec3 forward, glm::vec3 toAnchor) {
    const float lengths = glm::length(forward) * glm::length(toAnchor);
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(forward, toAnchor) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * platform::kRad2Deg;
}

}  // namespace mudtruck
