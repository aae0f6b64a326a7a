/*
 * Pins the conventions of the math helpers with tables of inputs and expected results: angles in
 * degrees, z forward, y up, x right, and positive pitch turning the nose down. Rotations are
 * judged by the angle between them or by the axes they produce, since two quaternions or two angle
 * triples can describe the same rotation. The tables also fix the edge behaviour that callers may
 * depend on, such as clamping, wrapping, zero vectors and empty paths. ExpectVecNear and
 * ExpectAnglesNear carry the tolerances shared by the vector and Euler checks.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>
#include <vector>

#include "platform/core/MathUtil.h"

namespace platform {
namespace {

constexpr float kVecTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-2f;

void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kVecTolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << glm::to_string(actual) << " vs " << glm::to_string(expected);
}

// Requires each angle to lie in [0, 360), then compares through DeltaAngle so that values on
// either side of the wrap agree: 359.999 against 0 differs by 0.001, not by 359.999.
void ExpectAnglesNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(actual[i], 0.0f) << glm::to_string(actual);
        EXPECT_LT(actual[i], 360.0f) << glm::to_string(actual);
        EXPECT_NEAR(DeltaAngle(actual[i], expected[i]), 0.0f, kAngleTolerance)
            << glm::to_string(actual) << " vs " << glm::to_string(expected);
    }
}

// Builds every combination of seven steps on three axes, 343 triples, plus five irregular ones.
// The steps include the poles at 90, 270 and -90 degrees of pitch, where yaw and roll turn about
// the same axis; the extra rows add near-pole pitches and angles beyond a full turn.
std::vector<glm::vec3> EulerTable() {
    const float steps[] = {0.0f, 5.0f, 90.0f, 180.0f, 270.0f, 355.0f, -90.0f};
    std::vector<glm::vec3> table;
    for (float x : steps) {
        for (float y : steps) {
            for (float z : steps) {
                table.emplace_back(x, y, z);
            }
        }
    }
    const glm::vec3 irregular[] = {{12.5f, 300.0f, 47.0f},
                                   {89.9f, 30.0f, 20.0f},
                                   {-89.999f, 10.0f, 80.0f},
                                   {720.0f, -45.0f, 1000.0f},
                                   {-179.0f, 181.0f, 359.9f}};
    table.insert(table.end(), std::begin(irregular), std::end(irregular));
    return table;
}

// The angles read back need not equal the input, because several triples give one rotation. The
// first check therefore compares rotations, and the second requires that angles once read survive
// another round trip unchanged, so repeated saving and loading does not drift.
TEST(EulerTest, RoundTripsAreStable) {
    for (const glm::vec3& input : EulerTable()) {
        SCOPED_TRACE(glm::to_string(input));
        const glm::quat q = Euler(input);
        const glm::vec3 read = EulerAngles(q);
        EXPECT_LT(Angle(Euler(read), q), kAngleTolerance) << glm::to_string(read);
        ExpectAnglesNear(EulerAngles(Euler(read)), read);
    }
}

TEST(EulerTest, ReadsAnglesTheWayTheGameExpects) {
    struct Case {
        glm::vec3 input;
        glm::vec3 expected;
    };
    // At the poles roll is reported as zero and its effect moves into yaw, with opposite signs:
    // straight down gives 30 - 20 = 10, straight up gives 30 + 20 = 50.
    const Case cases[] = {
        {{5, 0, 0}, {5, 0, 0}},         // pitched down
        {{-5, 0, 0}, {355, 0, 0}},      // pitched up
        {{0, 0, 5}, {0, 0, 5}},         // rolled
        {{0, 0, -5}, {0, 0, 355}},      // rolled the other way
        {{0, 270, 0}, {0, 270, 0}},     // yaw
        {{0, -90, 0}, {0, 270, 0}},     // negative yaw wraps
        {{-5, 270, 5}, {355, 270, 5}},  // all three together
        {{0, 360, 0}, {0, 0, 0}},       // full turn reads zero
        {{90, 30, 20}, {90, 10, 0}},    // nose straight down: roll folds into yaw
        {{-90, 30, 20}, {270, 50, 0}},  // nose straight up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.input));
        ExpectAnglesNear(EulerAngles(Euler(c.input)), c.expected);
    }
}

TEST(EulerTest, AxesOfKnownRotations) {
    // Sine and cosine of a five degree pitch, about 0.087 and 0.996: forward dips to -s5 on y
    // while up leans to +s5 on z.
    const float s5 = std::sin(5.0f * kDeg2Rad);
    const float c5 = std::cos(5.0f * kDeg2Rad);
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},   {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{5, 0, 0}, {0, -s5, c5}, {0, c5, s5}}, {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},   {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.euler));
        const glm::quat q = Euler(c.euler);
        ExpectVecNear(Forward(q), c.forward);
        ExpectVecNear(Up(q), c.up);
        // Up cross forward gives right in this axis layout: (0,1,0) x (0,0,1) = (1,0,0). Swapping
        // the operands would give left.
        ExpectVecNear(Right(q), glm::cross(c.up, c.forward));
    }
}

TEST(MoveTowardsTest, StepsWithoutOvershooting) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // maxDelta is a distance without a sign, so the step goes down when the target is lower: from
    // 10 towards 0 by 3 gives 7. A step longer than the gap lands on the target.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -10, 100, -10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target;
    }
    // The limit applies to the length of the move, not to each component: the target is 5 away, so
    // a step of 1 covers a fifth of (3,4,0), which is (0.6,0.8,0).
    ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), {0.6f, 0.8f, 0.0f});
    ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 10.0f), {3, 4, 0});
    // Start and target coincide, so there is no direction to normalise and the point must come
    // back unchanged rather than as NaN.
    ExpectVecNear(MoveTowards(glm::vec3(1), glm::vec3(1), 1.0f), glm::vec3(1));
}

TEST(AngleMathTest, DeltaAngleWraps) {
    struct Case {
        float current, target, expected;
    };
    // Results lie in (-180, 180]. A half turn is reported as +180 whichever way it is written,
    // while 181 becomes -179, and whole extra turns drop out: 720 to 30 is 30.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, -180, 180},
        {0, 540, 180},  {720, 30, 30}, {0, 181, -179}, {-90, 90, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(AngleMathTest, MoveTowardsAngleTakesTheShortWayAcrossZero) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {350, 10, 5, 355}, {10, 350, 5, 5},  {350, 10, 30, 10},
        {355, 5, 10, 5},   {0, 180, 90, 90}, {90, 90, 5, 90},
    };
    for (const Case& c : cases) {
        const float result = MoveTowardsAngle(c.current, c.target, c.maxDelta);
        // Compared as angles, so a result that is off by whole turns, such as 365 for 5, also
        // passes.
        EXPECT_NEAR(DeltaAngle(result, c.expected), 0.0f, 1e-4f) << c.current << " -> " << c.target;
        // The turn actually made must stay within maxDelta, which catches a step that goes the
        // long way round.
        EXPECT_LE(std::abs(DeltaAngle(c.current, result)), c.maxDelta + 1e-4f);
    }
}

TEST(ScalarMathTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative input wraps upwards: -0.5 over 2 repeats as 1.5. PingPong mirrors every second
    // stretch, so 2.5 over 2 comes back to 1.5 and 370 over 360 to 350. For -1e-8, adding 360 in
    // float rounds to 360 itself, and Repeat must still answer 0 rather than the length.
    const Case cases[] = {
        {0, 2, 0, 0},        {1, 2, 1, 1},        {2.5f, 2, 0.5f, 1.5f},
        {3, 2, 1, 1},        {4, 2, 0, 0},        {-0.5f, 2, 1.5f, 0.5f},
        {370, 360, 10, 350}, {-10, 360, 350, 10}, {-1e-8f, 360, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " over " << c.length;
        EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-4f) << c.t << " over " << c.length;
    }
}

TEST(ScalarMathTest, InverseLerpClampsAndHandlesEqualEnds) {
    struct Case {
        float a, b, value, expected;
    };
    // Ends may be given in falling order: 2.5 between 10 and 0 is (2.5 - 10) / (0 - 10) = 0.75.
    // Equal ends would divide zero by zero, and the expected answer is 0.
    const Case cases[] = {
        {0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.value), c.expected) << c.a << ".." << c.b;
    }
}

// Lerp and SmoothStep hold t within 0 to 1, whereas LerpUnclamped extrapolates, so t = 2 between 0
// and 10 gives 20.
TEST(ScalarMathTest, LerpFamilyClampsOnlyWhereItShould) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(SmoothStep(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(SmoothStep(2, 4, 5), 4);
    EXPECT_LT(SmoothStep(0, 1, 0.1f), 0.1f);  // eases in
    EXPECT_FLOAT_EQ(Clamp(5, 0, 3), 3);
    // Zero counts as positive, so multiplying by Sign never wipes out a value.
    EXPECT_FLOAT_EQ(Sign(0), 1);
    EXPECT_FLOAT_EQ(Sign(-0.1f), -1);
    // The tolerance must grow with the size of the numbers: a gap of 0.5 passes at a million,
    // while 0.001 fails near one.
    EXPECT_TRUE(Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(VectorMathTest, AnglesAndProjection) {
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    EXPECT_NEAR(Angle(x, y), 90, 1e-4f);
    EXPECT_NEAR(Angle(x, -x), 180, 1e-4f);
    // The cosine of such a small angle rounds to exactly 1 in float, so taking the arc cosine of a
    // float dot product would return 0 instead of about 0.0057 degrees.
    EXPECT_NEAR(Angle(x, glm::vec3(1, 1e-4f, 0)), 1e-4f * kRad2Deg, 1e-5f);
    // A zero vector has no direction; the agreed answer is exactly 0, not NaN.
    EXPECT_EQ(Angle(glm::vec3(0), x), 0);
    // Positive about up turns forward to the right, like a positive yaw.
    EXPECT_NEAR(SignedAngle(z, x, y), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle(x, z, y), -90, 1e-4f);
    // The normal has length 2 on purpose. Projection must divide by its squared length: 4 / 4 *
    // (0,2,0) removes just the y part.
    ExpectVecNear(ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
}

TEST(RotationTest, InterpolationTakesTheShortPathAndClamps) {
    const glm::quat from = Euler(0, 0, 0);
    const glm::quat to = Euler(0, 90, 0);
    // Negating a quaternion leaves its rotation unchanged but puts it on the far side for
    // interpolation. Angle must still see 90 degrees, and the calls below must flip the sign or
    // they would go the long way round.
    EXPECT_NEAR(Angle(from, -to), 90, 1e-3f);
    EXPECT_NEAR(Angle(from, Slerp(from, -to, 0.5f)), 45, 1e-3f);
    // Nlerp does not turn at constant speed in general, but at the midpoint it agrees with Slerp
    // by symmetry, so 45 is exact here.
    EXPECT_NEAR(Angle(from, Nlerp(from, -to, 0.5f)), 45, 1e-3f);
    EXPECT_LT(Angle(Slerp(from, to, 2.0f), to), 1e-3f);
    EXPECT_LT(Angle(Nlerp(from, to, -1.0f), from), 1e-3f);

    const glm::quat stepped = RotateTowards(from, -to, 30);
    EXPECT_NEAR(Angle(from, stepped), 30, 1e-3f);
    // Having turned 30 of the 90 degrees, 60 must remain. This proves the direction, which the
    // distance from the start alone would not.
    EXPECT_NEAR(Angle(stepped, to), 60, 1e-3f);
    EXPECT_LT(Angle(RotateTowards(from, to, 500), to), 1e-3f);
}

TEST(LookRotationTest, ForwardAndUp) {
    const float r = std::sqrt(0.5f);
    struct Case {
        glm::vec3 forward, up, expectedForward, expectedUp;
    };
    // Forward is kept and up is bent to be perpendicular to it; neither has to be unit length. For
    // forward (1,1,0) and up (0,1,0), removing the shared part leaves (-0.5,0.5,0), which
    // normalises to (-r,r,0).
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -5}, {0, 3, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 1, 0}, {0, 1, 0}, {r, r, 0}, {-r, r, 0}},
        {{0, 0, 1}, {0, 1, 1}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.forward) + " up " + glm::to_string(c.up));
        const glm::quat q = LookRotation(c.forward, c.up);
        ExpectVecNear(Forward(q), c.expectedForward);
        ExpectVecNear(Up(q), c.expectedUp);
    }
}

TEST(LookRotationTest, DegenerateInputsStillGiveRotations) {
    // With no direction to look along, the result is the identity rotation.
    EXPECT_LT(Angle(LookRotation(glm::vec3(0)), glm::identity<glm::quat>()), 1e-4f);
    const glm::vec3 alongUp[] = {{0, 1, 0}, {0, -3, 0}};
    for (const glm::vec3& forward : alongUp) {
        SCOPED_TRACE(glm::to_string(forward));
        const glm::quat q = LookRotation(forward, {0, 1, 0});
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectVecNear(Forward(q), glm::normalize(forward));
        // When forward is parallel to up, the usual cross product is zero and some other up must
        // be picked. The test does not fix which one, just that it is perpendicular to forward.
        EXPECT_NEAR(glm::dot(Up(q), Forward(q)), 0.0f, 1e-5f);
    }
}

TEST(PointOnPathTest, HitsEndsAndClampsT) {
    // The one-point path has no segment to interpolate, so every t must return that point.
    const std::vector<std::vector<glm::vec3>> paths = {
        {{1, 2, 3}},
        {{0, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 8}, {-4, 2, 8}, {-4, 2, 8.5f}},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.size());
        ExpectVecNear(PointOnPath(path, 0), path.front());
        ExpectVecNear(PointOnPath(path, -1), path.front());
        ExpectVecNear(PointOnPath(path, 1), path.back());
        ExpectVecNear(PointOnPath(path, 7), path.back());
    }
    ExpectVecNear(PointOnPath({{0, 0, 0}, {10, 0, 0}}, 0.5f), {5, 0, 0});
    // An empty path yields the origin instead of reading a point that does not exist.
    ExpectVecNear(PointOnPath({}, 0.5f), glm::vec3(0));
}

TEST(PointOnPathTest, IsContinuousAndPassesThroughEveryPoint) {
    // The segments differ widely in length, and one point appears twice in a row, giving a
    // zero-length segment that must not produce NaN or a jump.
    const std::vector<glm::vec3> path = {{0, 0, 0},     {1, 0, 0},     {1, 0, 8}, {-4, 2, 8},
                                         {-4, 2, 8.5f}, {-4, 2, 8.5f}, {0, 0, 0}};
    constexpr int kSamples = 20000;
    std::vector<float> closest(path.size(), 1e9f);
    glm::vec3 previous = PointOnPath(path, 0);
    float largestStep = 0;
    for (int i = 0; i <= kSamples; ++i) {
        const glm::vec3 p = PointOnPath(path, static_cast<float>(i) / kSamples);
        largestStep = std::max(largestStep, glm::distance(p, previous));
        previous = p;
        for (std::size_t k = 0; k < path.size(); ++k) {
            closest[k] = std::min(closest[k], glm::distance(p, path[k]));
        }
    }
    // Straight lines through the points measure about 24.5, so 20000 even steps would be near
    // 0.0012 each. The limit of 0.01 leaves room for uneven speed along the path but still catches
    // a break.
    EXPECT_LT(largestStep, 0.01f);
    for (std::size_t k = 0; k < path.size(); ++k) {
        EXPECT_LT(closest[k], 0.01f) << "point " << k;
    }
}

}  // namespace
}  // namespace platform
