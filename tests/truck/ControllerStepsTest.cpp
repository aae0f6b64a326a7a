/*
 * Drives a truck controller through steps of 0.02 s and checks what its inputs, engine, gearbox
 * and steering become. The fixture tests share a truck from SetUp() that has already started and
 * whose wheel components are switched off; each test sets axes, keys, wheel speeds or controller
 * fields, runs Frames() or Seconds(), and reads the fields back. Values set by hand have to go in
 * just before the step that uses them, because a step may write them again. The EffectiveInputs
 * tests do without the fixture: they fill in a bare controller and call its getters with no step
 * in between, so only the getter's own rule is at work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "truck/TruckFixture.h"

namespace mudtruck::test {
namespace {

using platform::Input;

// Engine speed, clutch, rev limiter, gearbox and steering on a truck whose body does not move
// unless the test moves it.
class ControllerStepsTest : public TruckTest {
protected:
    void SetUp() override {
        TruckTest::SetUp();
        truck_ = MakeTruck();
        // Past the engine start.
        Seconds(2.1f);
        // The wheels' own speed read-outs are left to the test.
        for (VDX_WheelCollider* wheel : truck_.wheels) {
            // A disabled wheel no longer refreshes wheelRPMToSpeed, so a value written by
            // RearWheelsAt() is still there when the controller reads it.
            wheel->SetEnabled(false);
        }
    }

    VDX_CarControllerV3& car() { return *truck_.car; }
    // Moves the body at `kmh` (exactly as the controller measures it) along its forward axis.
    float Drive(float kmh) {
        float metres = kmh / 3.6f;
        // Dividing by 3.6 and multiplying back can miss `kmh` by a rounding step. This loop climbs
        // one float at a time until the product is no longer below `kmh`, and the next one steps
        // down while it is above. The result can still lie a hair under `kmh`, which is why
        // callers that need the exact figure use the returned speed.
        while (glm::length(glm::vec3(0, 0, metres)) * 3.6f < kmh) {
            metres = std::nextafter(metres, std::numeric_limits<float>::max());
        }
        while (glm::length(glm::vec3(0, 0, metres)) * 3.6f > kmh) {
            metres = std::nextafter(metres, 0.0f);
        }
        truck_.body->SetVelocity({0.0f, 0.0f, metres});
        return glm::length(glm::vec3(0, 0, metres)) * 3.6f;
    }
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear one. The value is a speed in km/h,
    // comparable with the gear target speeds, not a rotation rate.
    void RearWheelsAt(float kmh) {
        truck_.wheels[2]->wheelRPMToSpeed = kmh;
        truck_.wheels[3]->wheelRPMToSpeed = kmh;
    }

    Truck truck_;
};

TEST_F(ControllerStepsTest, TheEngineRunsOneSecondAfterCreation) {
    // A second truck is needed because the fixture's own has been running since SetUp(). It stands
    // 10 units aside so that the two do not overlap.
    Truck other = MakeTruck({10.0f, 0.0f, 0.0f});
    VDX_CarControllerV3& late = *other.car;
    Frames(1);
    EXPECT_FALSE(late.engineRunning);
    EXPECT_EQ(late.fuelInput, 0.0f);
    Frames(48);
    EXPECT_FALSE(late.engineRunning) << "0.98 s after creation";
    // 1 + 48 + 2 steps make 51, or 1.02 s: the first moment checked after the full second.
    Frames(2);
    EXPECT_TRUE(late.engineRunning);
    EXPECT_EQ(late.fuelInput, 1.0f);
}

TEST_F(ControllerStepsTest, AStoppedEngineHasNoThrottleAndFallsToNoRevolutions) {
    Input::SetAxis("Vertical", 1.0f);
    Frames(20);
    // Guards the test's premise: without revolutions to lose, the fall to zero below would prove
    // nothing.
    ASSERT_GT(car().engineRPM, 1000.0f);
    car().KillEngine();
    Seconds(3.0f);
    // The raw value has to be exactly zero, while engineRPM only has to be under 1. The axis is
    // still at full throttle here, so the zero from _gasInput() comes from the stopped engine and
    // not from the pedal.
    EXPECT_EQ(car().rawEngineRPM, 0.0f);
    EXPECT_LT(car().engineRPM, 1.0f);
    EXPECT_EQ(car()._gasInput(), 0.0f);
    EXPECT_EQ(car().EngineHeat, 0.0f);
}

// One setting of the raw fields and the throttle that _gasInput() has to make of it.
struct GasCase {
    float fuel;
    bool changingGear;
    bool cutGas;
    float gas;
    float expected;
};

TEST(EffectiveInputs, ThrottleIsCutWithoutFuelDuringAChangeAndByTheLimiter) {
    // The pedal is clamped to 0..1, so 1.7 gives 1 and -1 gives 0. Fuel acts as a switch and not
    // as a factor: 0.25 yields nothing, 0.26 the whole throttle.
    const GasCase cases[] = {
        {1.0f, false, false, 0.6f, 0.6f},  {1.0f, false, false, 1.7f, 1.0f},
        {1.0f, false, false, -1.0f, 0.0f}, {0.25f, false, false, 1.0f, 0.0f},
        {0.26f, false, false, 1.0f, 1.0f}, {1.0f, true, false, 1.0f, 0.0f},
        {1.0f, false, true, 1.0f, 0.0f},
    };
    for (const GasCase& c : cases) {
        VDX_CarControllerV3 car;
        car.fuelInput = c.fuel;
        car.changingGear = c.changingGear;
        car.cutGas = c.cutGas;
        car.gasInput = c.gas;
        EXPECT_FLOAT_EQ(car._gasInput(), c.expected)
            << "fuel " << c.fuel << " changing " << c.changingGear << " cut " << c.cutGas << " gas "
            << c.gas;
    }
}

// All three conditions must hold for the brake to drop to 0: the limiter cutting, automatic gears
// on and semi-automatic off. The last three cases start from the cut and show that changing either
// of the other two brings 0.7 back.
TEST(EffectiveInputs, BrakeIsCutByTheLimiterOnlyUnderAutomaticShiftingOutsideDrive) {
    struct Case {
        bool cutGas;
        bool automatic;
        bool semiAutomatic;
        float expected;
    };
    const Case cases[] = {{false, true, false, 0.7f},
                          {true, true, false, 0.0f},
                          {true, false, false, 0.7f},
                          {true, true, true, 0.7f}};
    auto settings = VDX_Settings::Instance();
    for (const Case& c : cases) {
        VDX_CarControllerV3 car;
        settings->useAutomaticGear = c.automatic;
        car.cutGas = c.cutGas;
        car.semiAutomaticGear = c.semiAutomatic;
        car.brakeInput = 0.7f;
        EXPECT_FLOAT_EQ(car._brakeInput(), c.expected)
            << c.cutGas << c.automatic << c.semiAutomatic;
    }
    // The settings object outlives the cars made in the loop. Writing true here keeps what later
    // tests find independent of the order of the cases.
    settings->useAutomaticGear = true;
}

TEST(EffectiveInputs, BoostPassesOnlyWithNitroInStockAndHalfThrottle) {
    struct Case {
        bool useNOS;
        float nos;
        float gas;
        float expected;
    };
    // A boost of 1 is the neutral value, returned whenever a condition fails. Half throttle is
    // enough at exactly 0.5 but not at 0.49, and a stock of 5 counts as too little.
    const Case cases[] = {{true, 50.0f, 0.5f, 2.5f},
                          {false, 50.0f, 1.0f, 1.0f},
                          {true, 5.0f, 1.0f, 1.0f},
                          {true, 50.0f, 0.49f, 1.0f}};
    for (const Case& c : cases) {
        VDX_CarControllerV3 car;
        // _gasInput() is 0 without fuel, so a full supply leaves the pedal value as the only thing
        // that varies the throttle between cases.
        car.fuelInput = 1.0f;
        car.useNOS = c.useNOS;
        car.NoS = c.nos;
        car.gasInput = c.gas;
        car.boostInput = 2.5f;
        EXPECT_FLOAT_EQ(car._boostInput(), c.expected) << c.useNOS << " " << c.nos << " " << c.gas;
    }
}

// Starting state for one step of the clutch and the value it is heading for. A clutchInput of 1 is
// fully open, 0 fully engaged.
struct ClutchCase {
    const char* what;
    int gear;
    bool changing;
    float launched;
    float gas;
    float rearKmh;
    float handbrake;
    bool neutralKey;
    float start;
    float target;
};

TEST_F(ControllerStepsTest, TheClutchMovesAFifthOfTheWayPerSecondTowardsItsTarget) {
    settings().useAutomaticGear = false;
    car().reversele = true;  // keeps a hand-set gear from being reset by the frame rule
    car().TorqueCurve();
    // The upshift speed of first gear. The fourth case turns the rear wheels at this speed, where
    // the clutch target has come down to 0 despite full throttle.
    const float full = car().targetSpeedForGear[0];
    // In first gear after launch, at standstill, the target is 1 - 0.75 * gas: 0.25 at full
    // throttle, 0.625 at half, 1 with none. Before launch it stays at 1, and in second gear it is
    // 0.
    const ClutchCase cases[] = {
        {"first gear before launch", 0, false, 0.0f, 1.0f, 0.0f, 0.0f, false, 0.0f, 1.0f},
        {"first gear launched, standstill", 0, false, 1.0f, 1.0f, 0.0f, 0.0f, false, 1.0f, 0.25f},
        {"first gear half throttle", 0, false, 1.0f, 0.5f, 0.0f, 0.0f, false, 1.0f, 0.625f},
        {"first gear at upshift speed", 0, false, 1.0f, 1.0f, full, 0.0f, false, 1.0f, 0.0f},
        {"first gear no throttle", 0, false, 1.0f, 0.0f, 0.0f, 0.0f, false, 0.0f, 1.0f},
        {"second gear", 1, false, 0.0f, 1.0f, 0.0f, 0.0f, false, 1.0f, 0.0f},
    };
    for (const ClutchCase& c : cases) {
        car().currentGear = c.gear;
        car().launched = c.launched;
        car().clutchInput = c.start;
        // The axis and the field get the same throttle, so the step sees one value whether it
        // reads the field before or after refreshing it from the axis.
        Input::SetAxis("Vertical", c.gas);
        car().gasInput = c.gas;
        RearWheelsAt(c.rearKmh);
        Frames(1);
        // One step covers 0.02 * 5 = 0.1 of the remaining gap. Launched at standstill, the clutch
        // goes from 1 towards 0.25 and lands on 1 - 0.75 * 0.1 = 0.925.
        const float t = kStep * 5.0f;
        EXPECT_NEAR(car().clutchInput, c.start + (c.target - c.start) * t, 1e-5f) << c.what;
    }
}

TEST_F(ControllerStepsTest, HandbrakeNeutralKeyAndAGearChangeOpenTheClutch) {
    settings().useAutomaticGear = false;
    car().reversele = true;
    // In second gear the clutch would otherwise head for 0, so a rise can only come from the
    // condition under test.
    car().currentGear = 1;
    // Set by hand, with no gear routine behind it, so the flag stays up until the test clears it.
    car().changingGear = true;
    car().clutchInput = 0.0f;
    Frames(1);
    EXPECT_NEAR(car().clutchInput, 0.1f, 1e-5f) << "a change opens it gradually";
    car().changingGear = false;
    Key("space", "press");
    Frames(1);
    EXPECT_EQ(car().clutchInput, 1.0f) << "handbrake";
    Key("space", "release");
    Key("n", "press");
    Frames(1);
    EXPECT_TRUE(car().NGear);
    EXPECT_EQ(car().clutchInput, 1.0f) << "neutral key";
    Key("n", "release");
    Frames(1);
    EXPECT_FALSE(car().NGear);
    EXPECT_LT(car().clutchInput, 1.0f);
}

// The limiter has two thresholds. With a limit of 7000 it would start cutting at 7350 and let go
// only below 7000; in the band between, the previous state has to persist, so the loop remembers
// cutGas from frame to frame.
TEST_F(ControllerStepsTest, TheRevLimiterCutsAtFivePercentOverAndReleasesBelowTheLimit) {
    Key("n", "press");  // clutch open: the engine follows the throttle alone
    Input::SetAxis("Vertical", 1.0f);
    const float limit = car().maxEngineRPM;
    bool sawCutBetween = false;
    bool sawFreeBetween = false;
    bool previous = car().cutGas;
    for (int i = 0; i < 1500; ++i) {
        Frames(1);
        const float rpm = car().engineRPM;
        const bool cut = car().cutGas;
        if (rpm >= limit * 1.05f) {
            EXPECT_TRUE(cut) << rpm;
        } else if (rpm < limit) {
            EXPECT_FALSE(cut) << rpm;
        } else {
            EXPECT_EQ(cut, previous) << "between the two it keeps its value, at " << rpm;
            (cut ? sawCutBetween : sawFreeBetween) = true;
        }
        previous = cut;
    }
    // The band must have been crossed both while cutting and while free. Otherwise the check that
    // the state persists could pass without having run in one of the directions.
    EXPECT_TRUE(sawCutBetween);
    EXPECT_TRUE(sawFreeBetween);
}

TEST_F(ControllerStepsTest, EngineSpeedFollowsTheDrivenPairOfWheels) {
    using WheelType = VDX_CarControllerV3::WheelType;
    struct Case {
        WheelType type;
        bool frontTurns;
        bool revs;
    };
    // FWD must ignore the rear pair and RWD the front one. AWD and BIASED are tried with the rear
    // pair turning alone, which is enough to raise the engine speed.
    const Case cases[] = {{WheelType::FWD, true, true},  {WheelType::FWD, false, false},
                          {WheelType::RWD, true, false}, {WheelType::RWD, false, true},
                          {WheelType::AWD, false, true}, {WheelType::BIASED, false, true}};
    car().KillEngine();
    car().fuelInput = 1.0f;  // fuel without idle: only the wheels turn the engine
    for (const Case& c : cases) {
        car()._wheelTypeChoise = c.type;
        // Clutch fully engaged and no first-gear margin, so the wheels' speed reaches the engine.
        // The revolutions are zeroed for each case, or those left by the previous one would count
        // as a result.
        car().clutchInput = 0.0f;
        car().useClutchMarginAtFirstGear = false;
        car().rawEngineRPM = 0.0f;
        car().engineRPM = 0.0f;
        car().idleInput = 0.0f;
        const float top = car().maxSpeedForGear[0];
        for (size_t i = 0; i < 4; ++i) {
            const bool front = i < 2;
            truck_.wheels[i]->wheelRPMToSpeed = front == c.frontTurns ? top : 0.0f;
        }
        // Called directly, so exactly one controller step runs on the values just written, without
        // the rest of a frame.
        car().FixedUpdate();
        EXPECT_EQ(car().rawEngineRPM > 0.0f, c.revs) << int(c.type) << " front " << c.frontTurns;
    }
}

TEST_F(ControllerStepsTest, DownshiftNeedsSpeedStrictlyBelowFourFifthsOfTheLowerUpshift) {
    // Keeps the hand-written target speeds below from being replaced by generated ones.
    car().autoGenerateTargetSpeedsForChangingGear = false;
    const float at = Drive(20.0f);
    car().targetSpeedForGear = {at / 0.8f, 100.0f, 150.0f, 180.0f, 200.0f};
    // The boundary is only tested if at / 0.8 * 0.8 returns the same float. With 20 km/h the
    // target is 25 and the threshold 20 again.
    ASSERT_EQ(0.8f * car().targetSpeedForGear[0], at);
    car().currentGear = 1;
    Frames(1);
    EXPECT_FALSE(car().changingGear) << "exactly at the threshold";
    // The next float below the threshold, the smallest drop that has to trigger the downshift.
    Drive(std::nextafter(at, 0.0f));
    Frames(1);
    EXPECT_TRUE(car().changingGear);
    Seconds(car().gearShiftingDelay + 0.05f);
    EXPECT_EQ(car().currentGear, 0);
    EXPECT_EQ(car().direction, 1);
}

TEST_F(ControllerStepsTest, AGearChangeTakesTheShiftingDelayAndClicks) {
    car().StartRoutine(car().ChangingGear(-1), VDX_CarControllerV3::kGearRoutine);
    // The routine runs up to its first wait inside StartRoutine(), so the flag is up before any
    // frame has passed.
    EXPECT_TRUE(car().changingGear);
    EXPECT_EQ(car()._gasInput(), 0.0f);
    platform::Transform* sounds = truck_.root->transform().Find("All Audio Sources");
    ASSERT_NE(sounds, nullptr);
    platform::Transform* click = sounds->Find("Gear Shifting AudioSource");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->gameObject().GetComponent<platform::AudioSource>()->spatialBlend, 0.0f);
    Frames(16);
    EXPECT_TRUE(car().changingGear) << "0.32 s of 0.35";
    // 18 steps, 0.36 s, just past the delay. The argument -1 ends in gear 0 with direction -1,
    // which is reverse.
    Frames(2);
    EXPECT_FALSE(car().changingGear);
    EXPECT_EQ(car().currentGear, 0);
    EXPECT_EQ(car().direction, -1);
    Frames(10);
    EXPECT_EQ(sounds->Find("Gear Shifting AudioSource"), nullptr) << "removed once played";
}

// Each half-second wait outlasts a gear change. Unlike the clutch tests, this one leaves reversele
// alone, so the frame rule is free to put the gear back to first.
TEST_F(ControllerStepsTest, ManualShiftingKeysWalkThroughReverseAndTheFrameRuleHoldsFirstGear) {
    settings().useAutomaticGear = false;
    Key("left ctrl", "tap");
    Seconds(0.5f);
    EXPECT_EQ(car().direction, -1) << "down from first gear is reverse";
    Key("left shift", "tap");
    Seconds(0.5f);
    EXPECT_EQ(car().direction, 1) << "up from reverse is first gear forwards";
    EXPECT_EQ(car().currentGear, 0);
    Key("left shift", "tap");
    Seconds(0.5f);
    EXPECT_EQ(car().currentGear, 0) << "without automatic shifting second gear is undone";
}

TEST_F(ControllerStepsTest, SteeringLimiterSlowsGrowingInputByThreeOverTheSpeed) {
    struct Case {
        bool adjuster;
        float kmh;
        float from;
        float to;
        float expected;
    };
    // At 30 km/h the input may move 3 / 30 = 0.1 per step: 0 goes to 0.1, and 0.5 on its way to -1
    // goes to 0.4. Input that shrinks, from 1 to 0.2, jumps there at once, as does input at
    // standstill or with the adjuster off.
    const Case cases[] = {{true, 0.0f, 0.0f, 1.0f, 1.0f},
                          {true, 30.0f, 0.0f, 1.0f, 0.1f},
                          {true, 30.0f, 0.5f, -1.0f, 0.4f},
                          {true, 30.0f, 1.0f, 0.2f, 0.2f},
                          {false, 30.0f, 0.0f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        car().steerAngleSensitivityAdjuster = c.adjuster;
        Drive(c.kmh);
        car()._steerInput = c.from;
        Input::SetAxis("Horizontal", c.to);
        Frames(1);
        EXPECT_NEAR(car()._steerInput, c.expected, 1e-4f)
            << c.adjuster << " " << c.kmh << " " << c.from << " " << c.to;
    }
}

TEST_F(ControllerStepsTest, MaximumSteerAngleNarrowsWithSpeed) {
    Drive(50.0f);
    Frames(1);
    // Halfway between 40 and 15 degrees at 50 km/h, so 27.5. Continued in a straight line, 250
    // km/h would give -22.5; the second check shows that the angle stops at 15.
    EXPECT_NEAR(car().steerAngle, 40.0f + (15.0f - 40.0f) * 0.5f, 1e-3f);
    Drive(250.0f);
    Frames(1);
    EXPECT_NEAR(car().steerAngle, 15.0f, 1e-4f);
}

TEST_F(ControllerStepsTest, ControlTakenAwayHoldsTheTruckOnTheHandbrake) {
    // Full throttle is held to show that the pedal is ignored once control is gone.
    Input::SetAxis("Vertical", 1.0f);
    car().canControl = false;
    Frames(2);
    EXPECT_EQ(car().gasInput, 0.0f);
    EXPECT_EQ(car().brakeInput, 0.0f);
    EXPECT_EQ(car().handbrakeInput, 1.0f);
    EXPECT_EQ(car().boostInput, 1.0f);
}

TEST_F(ControllerStepsTest, KeyboardThrottleBelowZeroBrakesAndPermanentGasOverridesIt) {
    Input::SetAxis("Vertical", -0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(car().brakeInput, 0.4f);
    EXPECT_EQ(car()._gasInput(), 0.0f);
    // The axis is still at -0.4, so the full throttle comes from the flag alone.
    car().permanentGas = true;
    Frames(1);
    EXPECT_EQ(car().gasInput, 1.0f);
}

TEST_F(ControllerStepsTest, StartKeyStopsARunningEngineAndStartsAStoppedOne) {
    Key("i", "tap");
    EXPECT_FALSE(car().engineRunning);
    Frames(1);
    Key("i", "tap");
    // The stop shows straight after the tap, but a start takes time, so the test waits 1.1 s
    // before looking.
    Seconds(1.1f);
    EXPECT_TRUE(car().engineRunning);
}

}  // namespace
}  // namespace mudtruck::test
