// The winch's and the anchor search's limits, at and either side of each boundary: the rope
// holds from 3 m to 25 m and up to 75 degrees off the hook point's axis; the search offers
// trees under 25 m and under 75 degrees; a marker stays up to 20 m and 75 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "truck/VisualCracnk.h"
#include "winch/AnchorAngle.h"
#include "winch/Hooker.h"
#include "winch/Targetter.h"
#include "winch/TreeHookFinder.h"

namespace {

using mudtruck::Hooker;
using mudtruck::Targetter;
using mudtruck::TreeHookFinder;

constexpr glm::vec3 kHook{2.0f, 1.0f, -3.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// A tree `distance` metres from the hook point, `degrees` off its forward axis to the right,
// worked out in double precision so the boundary cases sit on the boundary.
glm::vec3 TreeAt(double distance, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return kHook + glm::vec3(float(distance * std::sin(a)), 0.0f, float(distance * std::cos(a)));
}

struct Case {
    double distance;
    double degrees;
    bool holds;
    bool offered;
    bool kept;
};

TEST(AnchorRulesTest, RopeSearchAndMarkerLimits) {
    const Case cases[] = {
        // distance, degrees: rope holds, search offers, marker stays
        {2.9, 0, false, true, true},     {3.0, 0, true, true, true},
        {10, 0, true, true, true},       {20.0, 0, true, true, true},
        {20.1, 0, true, true, false},    {24.9, 0, true, true, false},
        {25.0, 0, true, false, false},   {25.1, 0, false, false, false},
        {10, 74.9, true, true, true},    {10, 75.0, true, false, true},
        {10, 75.1, false, false, false}, {20.0, 75.0, true, false, true},
        {10, 120, false, false, false},  {10, 180, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, " << c.degrees << " deg");
        const glm::vec3 tree = TreeAt(c.distance, c.degrees);
        EXPECT_EQ(Hooker::Holds(kHook, kForward, tree), c.holds);
        EXPECT_EQ(TreeHookFinder::Offers(kHook, kForward, tree), c.offered);
        EXPECT_EQ(Targetter::Keeps(kHook, kForward, tree), c.kept);
    }
}

TEST(AnchorRulesTest, AngleIsMeasuredInAnyDirectionAndIsZeroWithoutOne) {
    EXPECT_NEAR(mudtruck::AnchorAngle(kForward, {0, 1, 1}), 45.0f, 1e-4f);   // above
    EXPECT_NEAR(mudtruck::AnchorAngle(kForward, {-1, 0, 1}), 45.0f, 1e-4f);  // left
    EXPECT_NEAR(mudtruck::AnchorAngle(kForward, {0, -1, 0}), 90.0f, 1e-4f);  // below
    EXPECT_NEAR(mudtruck::AnchorAngle(kForward, {0, 0, -3}), 180.0f, 1e-4f);
    EXPECT_EQ(mudtruck::AnchorAngle(kForward, {0, 0, 0}), 0.0f);
    EXPECT_EQ(mudtruck::AnchorAngle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

}  // namespace
