#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace mudtruck {

// Degrees between the hook point's forward axis and the way to an anchor, 0..180; 0 when
// either vector is too short to have a direction. The winch and the anchor search both
// judge a tree by it. Worked out in double precision and given to a thousandth of a degree,
// so a tree placed at a limit's angle is judged at that angle, not by float rounding.
constexpr double kAngleSteps = 1000.0;
float AnchorAngle(glm::vec3 forward, glm::vec3 toAnchor);

}  // namespace mudtruck
