/*
 * Checks that the random source can be replayed from a seed and keeps its results within the
 * promised bounds. The generator is static state shared by all callers, so each test seeds it
 * before drawing and does not depend on which tests ran earlier. The range tests use fixed seeds,
 * which makes their sampling repeatable too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace platform {
namespace {

// Interleaves the different kinds of draw, so a kind that consumed a varying amount of state not
// set by the seed would shift everything after it. Each round adds eight floats, and integers this
// small convert to float exactly, so whole vectors can be compared for equality.
std::vector<float> DrawMixed(std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(static_cast<float>(Random::Range(-100, 100)));
        values.push_back(Random::Range(-3.0f, 7.0f));
        values.push_back(Random::Value());
        const glm::vec3 p = Random::InsideUnitSphere();
        values.insert(values.end(), {p.x, p.y, p.z});
        const glm::vec2 c = Random::InsideUnitCircle();
        values.insert(values.end(), {c.x, c.y});
    }
    return values;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    EXPECT_EQ(DrawMixed(42), DrawMixed(42));
    EXPECT_NE(DrawMixed(42), DrawMixed(43));
}

// Pinned so a platform or library change that alters replays is caught.
TEST(RandomTest, SequenceIsPinned) {
    Random::Seed(0);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(ints, (std::vector<int>{694, 67, 833, 278, 596, 918, 663, 344}));
    // Drawn after the eight integers, so it also pins how far those calls advanced the generator.
    EXPECT_FLOAT_EQ(Random::Value(), 0.84226054f);
}

TEST(RandomTest, IntRangeExcludesUpperBound) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-5, 5}, {7, 8}, {INT_MIN, INT_MAX}, {-2, 0}};
    Random::Seed(1);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // Widened before subtracting, because INT_MAX - INT_MIN does not fit in an int.
        const std::int64_t span = std::int64_t{c.max} - c.min;
        // For narrow ranges 2000 draws are ample to meet every value, which shows that both min
        // and max - 1 can occur. Wide ranges cannot be covered this way.
        if (span <= 10) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span) << c.min << ".." << c.max;
        }
    }
    EXPECT_EQ(Random::Range(10, 10), 10);
    // An empty or reversed range returns min rather than failing.
    EXPECT_EQ(Random::Range(10, 3), 10);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {-2.5f, 2.5f}, {3, 3}, {0.1f, 0.3f}, {-1e6f, 1e6f}};
    Random::Seed(2);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            // Unlike the integer overload, max itself is an acceptable result, and {3, 3} must
            // give exactly 3.
            ASSERT_LE(v, c.max) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, PointsStayInsideAndReachEverySide) {
    Random::Seed(3);
    // Each extreme starts at the opposite end, so any drawn point can pull it outwards.
    glm::vec3 lowest(1), highest(-1);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        // The small margin absorbs float rounding in the length of a point on the surface.
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        lowest = glm::min(lowest, p);
        highest = glm::max(highest, p);
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(lowest[axis], -0.9f) << axis;
        EXPECT_GT(highest[axis], 0.9f) << axis;
    }
}

}  // namespace
}  // namespace platform
