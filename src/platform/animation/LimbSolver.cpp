#include "platform/animation/LimbSolver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

constexpr float kTiny = 1e-6f;

// A unit vector across `axis`, as close to `preferred` as possible; any one across when
// `preferred` lies along the axis.
glm::vec3 Across(glm::vec3 axis, glm::vec3 preferred) {
    glm::vec3 side = preferred - axis * glm::dot(preferred, axis);
    if (glm::dot(side, side) > kTiny * kTiny) {
        return glm::normalize(side);
    }
    const glm::vec3 helper =
        std::abs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::normalize(glm::cross(axis, helper));
}

}  // namespace

TwoBoneSolution SolveTwoBone(glm::vec3 root, float upperLength, float lowerLength, glm::vec3 target,
                             glm::vec3 hint, glm::vec3 bendSide) {
    const glm::vec3 toTarget = target - root;
    const float distance = glm::length(toTarget);
    const glm::vec3 axis = distance > kTiny ? toTarget / distance : glm::vec3(0.0f, 0.0f, 1.0f);
    const float longest = upperLength + lowerLength;
    const float shortest = std::abs(upperLength - lowerLength);
    const float reach = std::clamp(distance, shortest, longest);

    // Law of cosines for the angle at the root between the limb's upper bone and the axis.
    float cosRoot = 1.0f;
    if (upperLength > kTiny && reach > kTiny) {
        cosRoot = (upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                  (2.0f * upperLength * reach);
    }
    cosRoot = std::clamp(cosRoot, -1.0f, 1.0f);
    const float sinRoot = std::sqrt(1.0f - cosRoot * cosRoot);

    glm::vec3 side = hint - root;
    side -= axis * glm::dot(side, axis);
    const glm::vec3 bend =
        glm::dot(side, side) > kTiny * kTiny ? glm::normalize(side) : Across(axis, bendSide);

    const glm::vec3 mid = root + (axis * cosRoot + bend * sinRoot) * upperLength;
    return {mid, root + axis * reach};
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < kTiny || toLength < kTiny) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis across them.
        return glm::angleAxis(glm::pi<float>(), Across(a, glm::vec3(0.0f)));
    }
    const glm::vec3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.0f + cosine) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

}  // namespace platform
