#pragma once

#include <glm/vec3.hpp>

namespace mudtruck {

// Degrees between the hook point's forward axis and the way to an anchor, 0..180; 0 when
// either vector is too short to have a direction. The winch and the anchor search both
// judge a tree by it.
float AnchorAngle(glm::vec3 forward, glm::vec3 toAnchor);

}  // namespace mudtruck
