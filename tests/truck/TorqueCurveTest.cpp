/*
 * Checks the keyed curve, then the controller method that builds one torque curve per gear from
 * the gear count and top speed, and last the settings asset. The curve tests run once for each
 * interpolation. The controller tests call TorqueCurve on a controller that runs no frames and
 * change its tuning between calls, because unchanged tuning keeps the earlier result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/scene/Resources.h"
#include "support/EngineTestBase.h"
#include "truck/AnimationCurve.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// The parameter is the interpolation, so what each TEST_P claims must hold for both kinds.
class AnimationCurveTest : public ::testing::TestWithParam<AnimationCurve::Interpolation> {};

TEST_P(AnimationCurveTest, PassesThroughItsKeysAndHoldsTheEndsBeyondThem) {
    AnimationCurve curve{{0.0f, 2.0f}, {8.0f, 2.5f}, {40.0f, 0.0f}};
    curve.interpolation = GetParam();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(8.0f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(40.0f), 0.0f);
    // There is no extrapolation: -5 gives the first key's value and 500 the last key's.
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(500.0f), 0.0f);
}

TEST_P(AnimationCurveTest, NeverLeavesTheRangeOfTheTwoKeysItJoins) {
    // The values rise, then fall ever lower to -3, a shape on which a smooth curve can easily
    // overshoot its keys.
    AnimationCurve curve{{0.0f, 0.683f}, {27.5f, 0.917f}, {91.7f, 0.05f}, {146.7f, -3.0f}};
    curve.interpolation = GetParam();
    const auto& keys = curve.keys();
    // Written as k + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const float lo = std::min(keys[k].value, keys[k + 1].value);
        const float hi = std::max(keys[k].value, keys[k + 1].value);
        for (int i = 0; i <= 50; ++i) {
            const float t = keys[k].time + (keys[k + 1].time - keys[k].time) * float(i) / 50.0f;
            // Each pair of keys is sampled at 51 points, both ends included; the 1e-5 allows for
            // float rounding.
            EXPECT_GE(curve.Evaluate(t), lo - 1e-5f) << t;
            EXPECT_LE(curve.Evaluate(t), hi + 1e-5f) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothInterpolations, AnimationCurveTest,
                         ::testing::Values(AnimationCurve::Interpolation::Smooth,
                                           AnimationCurve::Interpolation::Linear),
                         [](const auto& info) {
                             // GoogleTest puts this into the test's name, so the two results must
                             // differ and hold no spaces or punctuation.
                             return info.param == AnimationCurve::Interpolation::Smooth ? "Smooth"
                                                                                        : "Linear";
                         });

TEST(AnimationCurveKeys, StayInTimeOrderAndAKeyAtTheSameTimeIsReplaced) {
    AnimationCurve curve{{0.0f, 1.0f}};
    // AddKey returns the index where the key ends up: 10 goes behind 0, then 5 goes between them,
    // and the second key at 5 takes the place of the first, all at index 1.
    EXPECT_EQ(curve.AddKey(10.0f, 0.0f), 1);
    EXPECT_EQ(curve.AddKey(5.0f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(5.0f, 4.0f), 1);
    // Moving the key from 0 to 20 reorders the list to 5, 10, 20, so its new index is 2.
    EXPECT_EQ(curve.MoveKey(0, {20.0f, 7.0f}), 2);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[0].value, 4.0f);
    EXPECT_FLOAT_EQ(curve.keys()[2].time, 20.0f);
}

class TorqueCurveTest : public EngineTestBase {
protected:
    // Times and values are pulled apart so that each list can be compared with its own tolerance,
    // 0.01 and 0.001.
    static std::vector<float> Times(const AnimationCurve& curve) {
        std::vector<float> times;
        for (const Keyframe& key : curve.keys()) {
            times.push_back(key.time);
        }
        return times;
    }
    static std::vector<float> Values(const AnimationCurve& curve) {
        std::vector<float> values;
        for (const Keyframe& key : curve.keys()) {
            values.push_back(key.value);
        }
        return values;
    }

    VDX_CarControllerV3 car;
};

TEST_F(TorqueCurveTest, ConstructionDefaultsGiveTheWorkedExample) {
    // With six gears the maximum speeds are equal sixths of 242, starting at 242 / 6 = 40.33. The
    // upshift speeds are multiples of 31.17 and there are only five, as the top gear has nothing
    // to shift up to.
    car.TorqueCurve();
    EXPECT_THAT(car.maxSpeedForGear,
                Pointwise(FloatNear(0.01f), {40.33f, 80.67f, 121.0f, 161.33f, 201.67f, 242.0f}));
    EXPECT_THAT(car.targetSpeedForGear,
                Pointwise(FloatNear(0.01f), {31.17f, 62.33f, 93.5f, 124.67f, 155.83f}));
    ASSERT_EQ(car.engineTorqueCurve.size(), 6u);
    // First gear peaks at a fifth of its maximum speed, 40.33 / 5 = 8.07, and falls to zero at
    // that maximum.
    EXPECT_THAT(Times(car.engineTorqueCurve[0]),
                Pointwise(FloatNear(0.01f), {0.0f, 8.07f, 40.33f}));
    EXPECT_THAT(Values(car.engineTorqueCurve[0]), Pointwise(FloatNear(0.001f), {2.0f, 2.5f, 0.0f}));
    // Second gear has a fourth key: its curve is nearly zero at 91.67 and goes negative beyond,
    // down to -3 at 146.67.
    EXPECT_THAT(Times(car.engineTorqueCurve[1]),
                Pointwise(FloatNear(0.01f), {0.0f, 27.5f, 91.67f, 146.67f}));
    EXPECT_THAT(Values(car.engineTorqueCurve[1]),
                Pointwise(FloatNear(0.001f), {0.683f, 0.917f, 0.05f, -3.0f}));
    // Beyond the last key a gear's curve holds its last value.
    EXPECT_FLOAT_EQ(car.engineTorqueCurve[1].Evaluate(400.0f), -3.0f);
}

TEST_F(TorqueCurveTest, ChangingTheTopSpeedRebuildsTheCurvesAndReturnsToFirstGear) {
    car.TorqueCurve();
    // Moved off first gear so that a rebuild, which returns to gear 0, cannot go unnoticed.
    car.currentGear = 3;
    car.TorqueCurve();
    EXPECT_EQ(car.currentGear, 3) << "unchanged tuning keeps the curves and the gear";
    car.maxspeed = 80.0f;
    car.TorqueCurve();
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_FLOAT_EQ(car.orgMaxSpeed, 80.0f);
    // The first curve ends at the first gear's maximum speed, here 88 / 6, about 14.67.
    EXPECT_NEAR(car.engineTorqueCurve[0].keys().back().time, 80.0f * 1.1f / 6.0f, 1e-4f);
}

TEST_F(TorqueCurveTest, HandSetUpshiftSpeedsAreKeptWhenTheyAreNotGenerated) {
    // Must be off before the call, or the generated speeds would replace the five set by hand.
    car.autoGenerateTargetSpeedsForChangingGear = false;
    car.targetSpeedForGear = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
    car.TorqueCurve();
    EXPECT_THAT(car.targetSpeedForGear, ElementsAre(10.0f, 20.0f, 30.0f, 40.0f, 50.0f));
}

TEST_F(TorqueCurveTest, NoGearsIsAnErrorAndLeavesOneGear) {
    for (int gears : {0, -2}) {
        // A new capture in each round keeps the error count at one per call.
        platform::LogCapture log(platform::LogCapture::Echo::Silence);
        car.totalGears = gears;
        car.TorqueCurve();
        EXPECT_TRUE(log.Contains(
            "You are trying to set your vehicle gear to 0 or below! Why you trying to do this???"));
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
        // The count is raised to one gear, which leaves one maximum speed and one curve but no
        // upshift speed.
        EXPECT_EQ(car.totalGears, 1);
        EXPECT_EQ(car.maxSpeedForGear.size(), 1u);
        EXPECT_TRUE(car.targetSpeedForGear.empty());
        EXPECT_EQ(car.engineTorqueCurve.size(), 1u);
    }
}

TEST_F(TorqueCurveTest, FewerGearsKeepTheGearInRangeAndGetOneCurveEach) {
    car.TorqueCurve();
    // Index 5 is the last of six gears and would lie outside the three that remain.
    car.currentGear = 5;
    car.totalGears = 3;
    car.TorqueCurve();
    EXPECT_LT(car.currentGear, 3);
    EXPECT_EQ(car.engineTorqueCurve.size(), 3u);
    EXPECT_EQ(car.maxSpeedForGear.size(), 3u);
    EXPECT_EQ(car.targetSpeedForGear.size(), 2u);
}

}  // namespace
}  // namespace mudtruck::test

namespace mudtruck::test {
namespace {

TEST(VDX_SettingsAsset, TheShippedAssetLoadsCleanlyWithTheMobileScheme) {
    // Drops any copy loaded earlier, so that the load happens while the log is being captured and
    // its errors are counted.
    platform::Resources::UnloadAll();
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    const auto settings = VDX_Settings::Instance();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(settings, VDX_Settings::Instance()) << "one shared asset";
    // The on-screen controls' manager drives the truck from touch, keyboard and game pad.
    EXPECT_EQ(settings->controllerType, VDX_Settings::ControllerType::Mobile);
    EXPECT_EQ(settings->verticalInput, "Vertical");
    EXPECT_EQ(settings->horizontalInput, "Horizontal");
    EXPECT_EQ(settings->handbrakeKB, "space");
    EXPECT_TRUE(settings->runEngineAtAwake);
    EXPECT_FALSE(settings->gearShiftingClips.empty());
    EXPECT_FALSE(settings->crashClips.empty());
    platform::Resources::UnloadAll();
}

}  // namespace
}  // namespace mudtruck::test
