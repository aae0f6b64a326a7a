#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The engine's one seeded generator. The same seed gives the same values on every platform and
// compiler, so replays and generated content match. Starts seeded with 0.
class Random {
public:
    Random() = delete;

    static void Seed(std::uint64_t seed);
    // Returns minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0..1, both ends included
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
};

}  // namespace platform
