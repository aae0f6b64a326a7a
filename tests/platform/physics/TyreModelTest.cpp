/*
 * Checks the arithmetic behind a wheel without a scene or a physics step: the friction curve from
 * slip to grip, the two slip formulas, and the split of a vehicle's mass between its wheels. The
 * tests call these functions directly with tables of inputs and compare the results with known
 * points, or with properties that must hold for any input, such as continuity of the curve and
 * balance of the shares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/physics/SprungMass.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelSlip.h"

namespace platform {
namespace {

TEST(FrictionCurveTest, KeyPointsAndStiffness) {
    // The peak is 1 at slip 0.4, the tail is 0.5 from slip 0.8 on, and the last number is the
    // stiffness.
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve stiff = curve;
    stiff.stiffness = 2.5f;
    struct Case {
        float slip;
        float value;
    };
    // The curve ignores the sign of the slip and stays flat beyond the asymptote. Slip 0.6 is
    // halfway between the two key points and gives the mean of their values, 0.75.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.4f, 1.0f}, Case{-0.4f, 1.0f}, Case{0.8f, 0.5f},
                         Case{3.0f, 0.5f}, Case{-3.0f, 0.5f}, Case{0.6f, 0.75f}}) {
        EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-6f) << c.slip;
        // Stiffness scales the value and leaves the slip at which the peak lies unchanged.
        EXPECT_NEAR(stiff.Evaluate(c.slip), 2.5f * c.value, 1e-5f) << c.slip;
    }
    EXPECT_FLOAT_EQ(curve.Peak(), 1.0f);
    EXPECT_FLOAT_EQ(stiff.Peak(), 2.5f);
}

TEST(FrictionCurveTest, ContinuousWithFlatTopAndTail) {
    for (const WheelFrictionCurve curve : {WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f},
                                           WheelFrictionCurve{0.2f, 2.0f, 2.0f, 2.0f, 1.0f},
                                           WheelFrictionCurve{0.25f, 1.0f, 0.5f, 0.75f, 0.6f}}) {
        // No step may change the value by more than twice the steepest slope allows.
        const float step = 0.001f;
        // A cubic ease between two flat ends is steepest in its middle, at 1.5 times its average
        // slope. For the first curve the rise gives 1.5 * 1 / 0.4 = 3.75 and the fall 1.875, so a
        // step may change the value by at most 0.0075.
        const float steepest =
            curve.stiffness * std::max(1.5f * curve.extremumValue / curve.extremumSlip,
                                       1.5f * std::abs(curve.asymptoteValue - curve.extremumValue) /
                                           (curve.asymptoteSlip - curve.extremumSlip));
        float previous = curve.Evaluate(0.0f);
        // Runs to slip 4, past the asymptote of all three curves, so both joins are crossed.
        for (int i = 1; i <= 4000; ++i) {
            const float value = curve.Evaluate(float(i) * step);
            EXPECT_LE(std::abs(value - previous), 2.0f * steepest * step)
                << "jump at slip " << float(i) * step;
            previous = value;
        }
        // Zero slope at the extremum and at the asymptote.
        const float e = curve.extremumSlip, a = curve.asymptoteSlip;
        // With a slope of 3.75 running straight through, these two points would differ by 0.0075,
        // far over the tolerance.
        EXPECT_NEAR(curve.Evaluate(e - 1e-3f), curve.Evaluate(e + 1e-3f), 1e-4f);
        EXPECT_NEAR(curve.Evaluate(a - 1e-3f), curve.Evaluate(a + 1e-3f), 1e-4f);
    }
}

TEST(WheelSlipTest, SignsAndScales) {
    struct Case {
        float forward;
        float rim;
        float slip;
    };
    // The values fit (forward - rim) divided by the larger of the two speeds, with at least 0.1 as
    // divisor: 10 and 15 give -5 / 15, and 0.01 and 0 give 0.01 / 0.1.
    for (const Case c : {Case{10.0f, 10.0f, 0.0f},          // rolling freely
                         Case{10.0f, 0.0f, 1.0f},           // locked
                         Case{0.0f, 10.0f, -1.0f},          // spinning on the spot
                         Case{10.0f, 15.0f, -1.0f / 3.0f},  // driving
                         Case{10.0f, 8.0f, 0.2f},           // braking
                         Case{0.01f, 0.0f, 0.1f}}) {        // creeping: the 0.1 m/s floor
        EXPECT_NEAR(ForwardSlip(c.forward, c.rim), c.slip, 1e-6f) << c.forward << " " << c.rim;
    }
    EXPECT_NEAR(SidewaysSlip(1.0f, 1.0f), std::atan(1.0f), 1e-6f);
    // The forward speed counts as at least 1 m/s here, which keeps the angle small when the wheel
    // hardly moves.
    EXPECT_NEAR(SidewaysSlip(-0.5f, 0.2f), std::atan2(-0.5f, 1.0f), 1e-6f);
    // Rolling backwards gives the same angle as rolling forwards, because the size of the forward
    // speed is used.
    EXPECT_NEAR(SidewaysSlip(2.0f, -20.0f), std::atan2(2.0f, 20.0f), 1e-6f);
}

TEST(SprungMassTest, SharesBalanceAboutTheCentreOfMass) {
    struct Case {
        std::vector<glm::vec2> wheels;
        std::vector<float> expected;  // empty: only the balance is checked
    };
    const std::vector<Case> cases = {
        // Centred: even shares.
        {{{-1, 2}, {1, 2}, {-1, -2}, {1, -2}}, {1500, 1500, 1500, 1500}},
        // Centre of mass 1 m towards the front of a 4 m wheelbase: front carries 3/4.
        {{{-1, 1}, {1, 1}, {-1, -3}, {1, -3}}, {2250, 2250, 750, 750}},
        // Six wheels, off-centre both ways.
        {{{-1.2f, 2.5f},
          {1.0f, 2.5f},
          {-1.2f, -1.0f},
          {1.0f, -1.0f},
          {-1.2f, -2.5f},
          {1.0f, -2.5f}},
         {}},
        // One wheel carries everything.
        {{{0.3f, 0.2f}}, {6000}},
    };
    for (const Case& c : cases) {
        // The result has to be sized to the number of wheels before the call, which fills it in.
        std::vector<float> shares(c.wheels.size());
        SolveSprungMasses(c.wheels, 6000.0f, shares);
        EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0f), 6000.0f, 0.01f);
        glm::vec2 moment(0.0f);
        for (size_t i = 0; i < shares.size(); ++i) {
            EXPECT_GE(shares[i], 0.0f);
            // Wheel positions are relative to the centre of mass, so balanced shares sum to zero
            // here. In the second case the front gives 2 * 2250 * 1 and the rear 2 * 750 * -3,
            // which cancel.
            moment += shares[i] * c.wheels[i];
        }
        // A single wheel away from the centre of mass can't balance, so for it just the total and
        // the share are checked.
        if (c.wheels.size() > 1) {
            EXPECT_NEAR(moment.x, 0.0f, 0.1f);
            EXPECT_NEAR(moment.y, 0.0f, 0.1f);
        }
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(shares[i], c.expected[i], 0.01f) << i;
        }
    }
}

}  // namespace
}  // namespace platform
