#include <gtest/gtest.h>

#include "platform/render/ShadowReach.h"

namespace platform {
namespace {

Bounds Box(glm::vec3 min, glm::vec3 max) {
    return Bounds::FromMinMax(min, max);
}

TEST(ShadowReachTest, SweptBoxMeetsWhatLiesAlongTheRayWithinItsLength) {
    const Bounds caster = Box({-0.5f, 4.0f, -0.5f}, {0.5f, 5.0f, 0.5f});
    const glm::vec3 slant{4.0f, -4.0f, 0.0f};  // 45 degrees, 4 m down
    struct Case {
        const char* what;
        Bounds other;
        glm::vec3 ray;
        bool meets;
    };
    const Case cases[] = {
        {"ground where the slanted shadow lands", Box({3, -0.1f, -1}, {5, 0.1f, 1}), slant, true},
        {"ground straight under the caster", Box({-1, -0.1f, -1}, {1, 0.1f, 1}), slant, false},
        {"ground past the ray's end", Box({9, -0.1f, -1}, {11, 0.1f, 1}), slant, false},
        {"ground on the sun's side", Box({-5, -0.1f, -1}, {-3, 0.1f, 1}), slant, false},
        {"ground beside the shadow's path", Box({3, -0.1f, 2}, {5, 0.1f, 3}), slant, false},
        {"a box the caster overlaps", Box({0, 4.5f, 0}, {1, 6, 1}), slant, true},
        {"straight down onto the ground", Box({-1, -0.1f, -1}, {1, 0.1f, 1}), {0, -10, 0}, true},
        {"straight down, ground to one side",
         Box({1, -0.1f, -1}, {2, 0.1f, 1}),
         {0, -10, 0},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShadowReach::SweptMeets(caster, c.ray, c.other), c.meets) << c.what;
    }
}

TEST(ShadowReachTest, ShadowsFallOnlyWhereADrawnCasterReaches) {
    ShadowReach reach;
    reach.Begin({0.0f, -20.0f, 0.0f});
    const Bounds underTree = Box({-1, -0.1f, -1}, {1, 0.1f, 1});
    EXPECT_FALSE(reach.CanFall(underTree)) << "no casters yet";
    reach.AddCaster(Box({5, 2, 5}, {6, 8, 6}));
    EXPECT_FALSE(reach.CanFall(underTree));
    reach.AddCaster(Box({-0.5f, 2, -0.5f}, {0.5f, 8, 0.5f}));
    EXPECT_TRUE(reach.CanFall(underTree));
    reach.Begin({0.0f, -20.0f, 0.0f});
    EXPECT_FALSE(reach.CanFall(underTree)) << "a new map forgets the old casters";
}

}  // namespace
}  // namespace platform
