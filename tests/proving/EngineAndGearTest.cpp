#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "proving/ProvingGround.h"

namespace mudtruck::test {
namespace {

// The runway: 200 m of firm flat dirt.
constexpr glm::vec3 kRunway{-30.0f, 0.05f, -28.0f};

class EngineAndGearTest : public ProvingGround {
protected:
    std::string Letter() {
        return scene().Find("Canvas/GearLetter")->GetComponent<platform::Text>()->text;
    }
    // Heat the truck would have by the rule "step × effective throttle × Heater", summed over
    // the steps from now on; the throttle of each step is read as the step before left it.
    void FollowHeat(float& expected, int& throttleChanges) {
        EveryStep([this, &expected, &throttleChanges, last = -1.0f]() mutable {
            if (last < 0.0f) {
                expected = car().EngineHeat;
            } else {
                expected += platform::Time::deltaTime() * last * car().Heater;
            }
            throttleChanges += last >= 0.0f && car()._gasInput() != last;
            last = car()._gasInput();
        });
    }
};

TEST_F(EngineAndGearTest, TheEngineStartsOneSecondAfterCreationAndStoppedGivesNoTorqueOrHeat) {
    Throttle(1.0f);
    for (int frame = 1; frame <= 58; ++frame) {
        Frames(1);
        ASSERT_FALSE(car().engineRunning) << "frame " << frame;
        ASSERT_EQ(car()._gasInput(), 0.0f);
        ASSERT_EQ(car().EngineHeat, 0.0f);
        for (size_t i = 0; i < kWheels; ++i) {
            ASSERT_EQ(physicsWheel(i).motorTorque, 0.0f) << "wheel " << i;
        }
    }
    Frames(3);
    EXPECT_TRUE(car().engineRunning);
    EXPECT_EQ(car().fuelInput, 1.0f);

    Seconds(2.0);
    ASSERT_GT(car().EngineHeat, 0.0f);
    car().KillEngine();
    const float heat = car().EngineHeat;
    Seconds(1.0);
    EXPECT_EQ(car().EngineHeat, heat);
    EXPECT_EQ(car().rawEngineRPM, 0.0f);
    for (size_t i = 0; i < kWheels; ++i) {
        EXPECT_EQ(physicsWheel(i).motorTorque, 0.0f) << "wheel " << i;
    }
}

// Full throttle in two-wheel drive shifts up at each target speed, once per gear, and braking
// shifts back down below 0.8 of the lower gear's target: with the default 0.35 s change the
// coasting truck keeps its speed through a change and never hunts between two gears.
TEST_F(EngineAndGearTest, TwoWheelDriveShiftsUpByTheTargetSpeedsAndDownWhenSlowing) {
    PlaceTruck(kRunway);
    StartEngine();
    ASSERT_FLOAT_EQ(car().gearShiftingDelay, 0.35f);
    ASSERT_EQ(car().currentGear, 0) << "the lever's drive position settles in first gear";
    float expectedHeat = 0.0f;
    int throttleChanges = 0;
    FollowHeat(expectedHeat, throttleChanges);
    std::vector<std::string> letters{Letter()};
    std::vector<int> upshifts, downshifts;
    bool changing = false;
    const auto drive = [&](float throttle, double seconds) {
        Throttle(throttle);
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            const int gear = car().currentGear;
            Frames(1);
            if (Letter() != letters.back()) {
                letters.push_back(Letter());
            }
            const bool started = car().changingGear && !changing;
            changing = car().changingGear;
            if (!started) {
                continue;
            }
            if (gear < car().totalGears - 1 &&
                car().speed >= car().targetSpeedForGear[size_t(gear)]) {
                upshifts.push_back(gear);
            } else {
                ASSERT_GE(gear, 1) << "a change with no reason at " << car().speed << " km/h";
                EXPECT_LT(car().speed, 0.8f * car().targetSpeedForGear[size_t(gear - 1)]);
                downshifts.push_back(gear);
            }
        }
    };
    drive(1.0f, 18.5);
    EXPECT_EQ(upshifts, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(downshifts.empty());
    EXPECT_EQ(car().currentGear, 5);
    EXPECT_GT(car().speed, 50.0f);
    EXPECT_EQ(letters, (std::vector<std::string>{"D1", "D2", "D3", "D4", "D5", "D6"}));
    // One second of heat per second of full effective throttle: the sum can miss a step at each
    // throttle change (a gear change starts and ends between steps).
    EXPECT_NEAR(car().EngineHeat, expectedHeat, (throttleChanges + 1) * 0.02f);
    EXPECT_GT(car().EngineHeat, 15.0f);

    drive(-1.0f, 8.0);
    EXPECT_EQ(downshifts, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(car().currentGear, 0);
    EXPECT_LT(car().speed, 1.0f);
    EXPECT_EQ(letters.back(), "D1");
}

TEST_F(EngineAndGearTest, FourWheelDriveStaysInGearZeroReadsHAndHeatsFourPerSecond) {
    PlaceTruck(kRunway);
    SetDrive(k4WD);
    StartEngine();
    Throttle(1.0f);
    Seconds(0.5);
    float expectedHeat = 0.0f;
    int throttleChanges = 0;
    FollowHeat(expectedHeat, throttleChanges);
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        ASSERT_EQ(car().currentGear, 0);
        ASSERT_EQ(Letter(), "H");
    }
    EXPECT_FLOAT_EQ(car().Heater, 4.0f);
    // No gear changes here: the rev limiter's cuts fall between the same steps the sum sees.
    EXPECT_NEAR(car().EngineHeat, expectedHeat, 1e-3f);
    EXPECT_GT(car().EngineHeat - 0.5f * 4.0f, 20.0f);
}

// Park brakes every wheel with 50000 × the frame time of 60 Hz, whatever the frame rate, and
// cools the engine by 40 a second.
TEST_F(EngineAndGearTest, ParkCoolsFortyPerSecondAndBrakesAlikeAtEveryFrameRate) {
    for (const double frame : {1.0 / 30.0, 1.0 / 60.0}) {
        Load();
        PlaceTruck(kRunway);
        StartEngine();
        SetLever(kPark);
        Frames(1, frame);
        EXPECT_EQ(Letter(), "P");
        for (size_t i = 0; i < kWheels; ++i) {
            EXPECT_FLOAT_EQ(physicsWheel(i).brakeTorque, 50000.0f / 60.0f) << "wheel " << i;
        }
        car().EngineHeat = 100.0f;
        float expected = 100.0f;
        EveryStep([&] { expected -= platform::Time::deltaTime() * 40.0f; });
        Seconds(1.0, frame);
        EXPECT_NEAR(car().EngineHeat, expected, 1e-3f);
        EXPECT_NEAR(car().EngineHeat, 60.0f, 0.85f);
    }
}

// The cooling zone beside the start takes 20 a second off a hot engine, down to about 40.
TEST_F(EngineAndGearTest, TheCoolingZoneCoolsTheEngineDownToForty) {
    PlaceTruck({-14.0f, 0.05f, 2.0f});
    StartEngine();
    car().EngineHeat = 100.0f;
    Seconds(1.0);
    EXPECT_NEAR(car().EngineHeat, 80.0f, 0.5f);
    Seconds(4.0);
    EXPECT_NEAR(car().EngineHeat, 40.0f, 0.4f);
}

TEST_F(EngineAndGearTest, NeutralHoldsATokenTorqueOnEveryDrivenWheel) {
    for (const Drive mode : {k2WD, k4WD}) {
        Load();
        PlaceTruck(kRunway);
        SetDrive(mode);
        StartEngine();
        Throttle(1.0f);
        SetLever(kNeutral);
        Seconds(1.0);
        EXPECT_EQ(Letter(), mode == k2WD ? "N" : "H");
        for (size_t i = 0; i < kWheels; ++i) {
            EXPECT_EQ(physicsWheel(i).motorTorque, 0.01f) << "wheel " << i << ", mode " << mode;
        }
        EXPECT_LT(car().speed, 1.0f) << "mode " << mode;
    }
}

}  // namespace
}  // namespace mudtruck::test
