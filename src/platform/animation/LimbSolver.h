#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// Where the joints of a two-bone limb (root → mid → tip: shoulder, elbow, wrist) go.
struct TwoBoneSolution {
    glm::vec3 mid;
    glm::vec3 tip;
};

// Analytic two-bone reach, in world space (metres). The tip lands on `target` when the
// distance from the root lies between |upper − lower| and upper + lower; beyond reach the
// limb lies straight along the line to the target, and inside the folded limit it points at
// the target as folded as the lengths allow. The mid joint lies in the plane through root,
// target and `hint`, on the hint's side of the root–target line; when the hint lies on that
// line, `bendSide` (any direction off the line) picks the side instead.
TwoBoneSolution SolveTwoBone(glm::vec3 root, float upperLength, float lowerLength, glm::vec3 target,
                             glm::vec3 hint, glm::vec3 bendSide);

// The shortest rotation that turns direction `from` into direction `to` (neither need be
// unit length); identity when either is zero.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

}  // namespace platform
