#include "winch/AnchorAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mudtruck {

float AnchorAngle(glm::vec3 forward, glm::vec3 toAnchor) {
    const glm::dvec3 a(forward);
    const glm::dvec3 b(toAnchor);
    const double lengths = std::sqrt(glm::dot(a, a)) * std::sqrt(glm::dot(b, b));
    if (lengths < 1e-15) {
        return 0.0f;
    }
    const double cosine = std::clamp(glm::dot(a, b) / lengths, -1.0, 1.0);
    const double degrees = std::acos(cosine) * 180.0 / std::numbers::pi;
    return float(std::round(degrees * kAngleSteps) / kAngleSteps);
}

}  // namespace mudtruck
