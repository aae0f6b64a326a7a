#include "platform/core/Random.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <random>

namespace platform {

namespace {

// Value() uses 24 bits: every step is then exact in a float.
constexpr std::uint64_t kValueSteps = (std::uint64_t{1} << 24) - 1;

// Function-local so it is seeded before any other static initialiser can draw from it.
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{0};
    return engine;
}

// Unbiased draw in [0, span): rejects the few raw values that would favour low results.
// std distributions are avoided because their output differs between standard libraries.
std::uint64_t Below(std::uint64_t span) {
    const std::uint64_t threshold = (std::uint64_t{0} - span) % span;
    for (;;) {
        const std::uint64_t bits = Engine()();
        if (bits >= threshold) {
            return bits % span;
        }
    }
}

float SignedUnit() {
    return Random::Value() * 2.0f - 1.0f;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may step just past an end.
    return std::clamp(value, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    const std::uint64_t bits = Engine()() >> 40;
    return static_cast<float>(bits) / static_cast<float>(kValueSteps);
}

// Rejection keeps points uniform. One draw per statement, so no compiler can reorder the draws.
glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p;
        p.x = SignedUnit();
        p.y = SignedUnit();
        p.z = SignedUnit();
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p;
        p.x = SignedUnit();
        p.y = SignedUnit();
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace platform
