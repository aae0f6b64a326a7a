// The wheel's per-frame rules, called directly on a truck at rest with the controller's
// fields set by hand, so each case sees exactly the inputs it names.
#include <gtest/gtest.h>

#include <vector>

#include "TestTruck.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "support/EngineTestBase.h"
#include "truck/VDX_Settings.h"

namespace {

using mudtruck::VDX_CarControllerV3;
using mudtruck::VDX_Settings;
using mudtruck::VDX_WheelCollider;
using WheelType = VDX_CarControllerV3::WheelType;

constexpr float kUnset = -123.0f;  // a torque no rule writes

// Each test sets the controller's inputs, runs one wheel update and compares the torque or brake
// on each physics wheel. Tests that need a different start, such as another behaviour or ground,
// make their own TestTruck and leave the member empty.
class WheelRulesTest : public EngineTestBase {
protected:
    // Front-left, front-right, rear-left, rear-right, then two extra rear wheels.
    void Build(int extraRearWheels = 2) {
        truck = std::make_unique<TestTruck>(extraRearWheels);
        // The controller and wheels finish their own start-up in these frames. The fields are
        // written afterwards, since start-up or a later frame could replace them.
        truck->Frames(2);
        VDX_CarControllerV3& car = *truck->car;
        car.engineRunning = true;
        car.fuelInput = 1.0f;
        car.gasInput = 1.0f;
        car.brakeInput = 0.0f;
        car.handbrakeInput = 0.0f;
        car.clutchInput = 0.0f;
        car.changingGear = false;
        car.cutGas = false;
        // Gear 0, forward and at standstill: the state that Driven() assumes when it reads the
        // first gear's curve at speed 0.
        car.currentGear = 0;
        car.direction = 1;
        car.speed = 0.0f;
        // The driving aids can change torque and brakes by themselves, so they are off until a
        // test turns one on.
        car.TCS = false;
        car.ABS = false;
        car.ESP = false;
        for (VDX_WheelCollider* wheel : truck->wheels) {
            wheel->wheelRPMToSpeed = 0.0f;
        }
    }
    // Every wheel's frame step, with the given torques and brakes beforehand.
    void Step(float torque = kUnset, float brake = kUnset) {
        // Every wheel is seeded before any is updated, so no update can meet values left from the
        // step before. What still reads kUnset afterwards was not written by a rule.
        for (VDX_WheelCollider* wheel : truck->wheels) {
            wheel->wheelCollider().motorTorque = torque;
            wheel->wheelCollider().brakeTorque = brake;
        }
        for (VDX_WheelCollider* wheel : truck->wheels) {
            wheel->Update();
        }
    }
    // The order follows truck->wheels, which is the order of the expected lists in the tests.
    std::vector<float> Torques() const {
        std::vector<float> torques;
        for (VDX_WheelCollider* wheel : truck->wheels) {
            torques.push_back(wheel->wheelCollider().motorTorque);
        }
        return torques;
    }
    std::vector<float> Brakes() const {
        std::vector<float> brakes;
        for (VDX_WheelCollider* wheel : truck->wheels) {
            brakes.push_back(wheel->wheelCollider().brakeTorque);
        }
        return brakes;
    }
    // The torque a wheel handed `share` of the engine torque sets at standstill.
    float Driven(float share) const {
        const VDX_CarControllerV3& car = *truck->car;
        return share * car.engineTorque * car.engineTorqueCurve[0].Evaluate(0.0f);
    }
    void ExpectAll(const std::vector<float>& actual, const std::vector<float>& expected) {
        // On unequal sizes this leaves only the helper, which is enough to keep the loop from
        // reading past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_FLOAT_EQ(actual[i], expected[i]) << "wheel " << i;
        }
    }

    // Null until Build() is called, so Step() and the other helpers must come after it.
    std::unique_ptr<TestTruck> truck;
};

struct SplitCase {
    WheelType mode;
    bool extraDriven;
    // Share of the engine torque for FL, FR, RL, RR, extra 0, extra 1; negative: untouched.
    std::vector<float> shares;
};

class DriveSplitTest : public WheelRulesTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(DriveSplitTest, EachModeDrivesItsWheelsWithItsShareOfTheTorque) {
    Build();
    truck->car->_wheelTypeChoise = GetParam().mode;
    // The rear's part in percent: 30 gives the rear wheels 0.3 of the torque and the front 0.7.
    // Only the BIASED cases depend on it.
    truck->car->biasedWheelTorque = 30.0f;
    // When this is off, the extra wheels stay untouched in three modes, but in AWD they still get
    // the half that each wheel gets. When it is on, they carry the full torque in each mode.
    truck->car->applyEngineTorqueToExtraRearWheelColliders = GetParam().extraDriven;
    Step();
    std::vector<float> expected;
    for (float share : GetParam().shares) {
        // An untouched wheel must still hold the seed value. Expecting 0 here would confuse a
        // wheel that is left alone with one whose torque is cleared.
        expected.push_back(share < 0.0f ? kUnset : Driven(share));
    }
    ExpectAll(Torques(), expected);
}

// In AWD a driven extra wheel applies torque twice; the full one stays.
INSTANTIATE_TEST_SUITE_P(
    Modes, DriveSplitTest,
    ::testing::Values(SplitCase{WheelType::FWD, true, {1, 1, -1, -1, 1, 1}},
                      SplitCase{WheelType::RWD, true, {-1, -1, 1, 1, 1, 1}},
                      SplitCase{WheelType::AWD, true, {0.5f, 0.5f, 0.5f, 0.5f, 1, 1}},
                      SplitCase{WheelType::BIASED, true, {0.7f, 0.7f, 0.3f, 0.3f, 1, 1}},
                      SplitCase{WheelType::FWD, false, {1, 1, -1, -1, -1, -1}},
                      SplitCase{WheelType::RWD, false, {-1, -1, 1, 1, -1, -1}},
                      SplitCase{WheelType::AWD, false, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
                      SplitCase{WheelType::BIASED, false, {0.7f, 0.7f, 0.3f, 0.3f, -1, -1}}));

TEST_F(WheelRulesTest, NeutralHoldsATraceOfTorqueOnEveryWheelWithoutTheAids) {
    Build();
    VDX_CarControllerV3& car = *truck->car;
    car.NullPos = true;
    // Traction control is switched on so that the TCSAct check means something: the flag can
    // survive only if neutral skips the aid.
    car.TCS = true;
    car.TCSAct = true;  // would be cleared if traction control ran
    for (WheelType mode : {WheelType::RWD, WheelType::AWD}) {
        car._wheelTypeChoise = mode;
        // Each pass seeds the torques again, so the 0.01 of the first mode cannot stand in for the
        // second.
        Step();
        ExpectAll(Torques(), std::vector<float>(6, 0.01f));
    }
    EXPECT_TRUE(car.TCSAct);
}

TEST_F(WheelRulesTest, NoDriveTorqueAboveTopSpeedOrWithTheEngineStopped) {
    Build();
    VDX_CarControllerV3& car = *truck->car;
    car._wheelTypeChoise = WheelType::AWD;
    car.speed = car.maxspeed + 1.0f;
    Step();
    // The torque has to be written as 0, not merely left alone; a wheel that was skipped would
    // still show kUnset.
    ExpectAll(Torques(), std::vector<float>(6, 0.0f));
    // Exactly top speed is not above it, so in this half the stopped engine is the only reason for
    // the zero.
    car.speed = car.maxspeed;
    car.engineRunning = false;
    Step();
    ExpectAll(Torques(), std::vector<float>(6, 0.0f));
}

// 50000 per second of a 60 Hz frame, whatever the frame rate.
TEST_F(WheelRulesTest, ParkTurnsEveryBrakeRequestIntoTheParkBrakeOf60Hz) {
    Build();
    truck->car->ParkPos = true;
    // About 833.3, the whole brake torque per wheel. It depends neither on brakeInput nor on
    // brakeTorque.
    const float park = 50000.0f / 60.0f;
    // No pedal and full pedal have to end at the same value: the park brake replaces the request
    // and is not added to it.
    for (float brakeInput : {0.0f, 1.0f}) {
        truck->car->brakeInput = brakeInput;
        Step(0.0f, 0.0f);
        ExpectAll(Brakes(), std::vector<float>(6, park));
    }
}

TEST_F(WheelRulesTest, BrakesGoFullyToTheFrontAndHalfToEveryOtherWheel) {
    Build();
    truck->car->brakeInput = 0.6f;
    Step();
    // With 0.6 of the pedal the front wheels get 0.6 of brakeTorque and the four others, extra
    // wheels included, get 0.3.
    const float b = truck->car->brakeTorque * 0.6f;
    ExpectAll(Brakes(), {b, b, b / 2, b / 2, b / 2, b / 2});
}

TEST_F(WheelRulesTest, TheHandbrakeTouchesOnlyTheRearPair) {
    Build();
    truck->car->handbrakeInput = 0.5f;
    truck->car->brakeInput = 1.0f;
    Step();
    // Half a handbrake gives 1.5 * 0.5 = 0.75 of brakeTorque on the rear pair. The pedal is fully
    // down as well, yet the other four wheels keep kUnset: while the handbrake counts, the
    // ordinary brakes are not written at all.
    const float h = truck->car->brakeTorque * 1.5f * 0.5f;
    ExpectAll(Brakes(), {kUnset, kUnset, h, h, kUnset, kUnset});
    // At 0.1 it does not count yet: the ordinary brakes apply.
    truck->car->handbrakeInput = 0.1f;
    Step();
    const float b = truck->car->brakeTorque;
    ExpectAll(Brakes(), {b, b, b / 2, b / 2, b / 2, b / 2});
}

struct EspCase {
    bool under;
    bool over;
    float frontSlip;
    float rearSlip;
    // Brake shares of brakeTorque × ESPStrength for FL, FR, RL, RR.
    float fl, fr, rl, rr;
};

class StabilityBrakeTest : public WheelRulesTest, public ::testing::WithParamInterface<EspCase> {};

TEST_P(StabilityBrakeTest, BrakesTheWheelThatTurnsTheTruckBack) {
    // Four wheels only, so the brake list lines up with the four shares in a case.
    Build(0);
    VDX_CarControllerV3& car = *truck->car;
    const EspCase& c = GetParam();
    car.ESP = true;
    car.underSteering = c.under;
    car.overSteering = c.over;
    car.frontSlip = c.frontSlip;
    car.rearSlip = c.rearSlip;
    Step();
    // The slip scales this: a rear slip of 0.3 puts 0.3 * brakeTorque * ESPStrength on one wheel.
    const float b = car.brakeTorque * car.ESPStrength;
    ExpectAll(Brakes(), {b * c.fl, b * c.fr, b * c.rl, b * c.rr});
}

INSTANTIATE_TEST_SUITE_P(Cases, StabilityBrakeTest,
                         ::testing::Values(EspCase{false, false, 0.4f, 0.4f, 0, 0, 0, 0},
                                           EspCase{true, false, -0.4f, 0.3f, 0, 0, 0.4f, 0},
                                           EspCase{true, false, 0.4f, 0.3f, 0, 0, 0, 0.4f},
                                           EspCase{false, true, 0.4f, -0.3f, 0.3f, 0, 0, 0},
                                           EspCase{false, true, 0.4f, 0.3f, 0, 0.3f, 0, 0},
                                           EspCase{true, true, 0.4f, 0.3f, 0, 0.3f, 0, 0.4f}));

struct SteerCase {
    float input;
    // Added to the input before the limit is applied, but only when counter-steering is on and the
    // gear is above 0.
    float drift;
    bool counterSteer;
    int gear;
    float angle;
};

class SteeringTest : public WheelRulesTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, FrontWheelsSteerTheInputTimesTheLimitWithinTheLimit) {
    Build(0);
    VDX_CarControllerV3& car = *truck->car;
    const SteerCase& c = GetParam();
    car.steerAngle = 40.0f;
    car._steerInput = c.input;
    car.driftAngle = c.drift;
    car.applyCounterSteering = c.counterSteer;
    car.currentGear = c.gear;
    Step();
    EXPECT_FLOAT_EQ(truck->physicsWheel(0).steerAngle, c.angle);
    EXPECT_FLOAT_EQ(truck->physicsWheel(1).steerAngle, c.angle);
    EXPECT_EQ(truck->physicsWheel(2).steerAngle, 0.0f);
}

// An input of 0.5 plus a drift of 0.2 gives 0.7 * 40 = 28 degrees. In gear 0, or with
// counter-steering off, the drift is dropped and 20 remains. An input of 1 plus 0.5 would give 60
// and is held at 40; the last case is its mirror image.
INSTANTIATE_TEST_SUITE_P(Cases, SteeringTest,
                         ::testing::Values(SteerCase{0.5f, 0.2f, true, 1, 28.0f},
                                           SteerCase{0.5f, 0.2f, true, 0, 20.0f},
                                           SteerCase{0.5f, 0.2f, false, 1, 20.0f},
                                           SteerCase{1.0f, 0.5f, true, 2, 40.0f},
                                           SteerCase{-1.0f, -0.5f, true, 2, -40.0f}));

TEST_F(WheelRulesTest, ASecondSteeredWheelTurnsHalfAsFarAsTheFrontLeft) {
    Build();
    VDX_WheelCollider& extra = truck->wheel(4);
    extra.RotateMe = true;
    truck->physicsWheel(0).steerAngle = 30.0f;
    // Only the extra wheel is updated. A full step would let the front-left wheel work out its own
    // angle and lose the 30 set by hand.
    extra.Update();
    EXPECT_FLOAT_EQ(truck->physicsWheel(4).steerAngle, 15.0f);
}

TEST_F(WheelRulesTest, WithoutAWheelModelTheWheelSaysSoAndSwitchesItselfOff) {
    Build(0);
    // Opened before the update, since the message is logged during that call.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    truck->wheel(1).wheelModel = nullptr;
    truck->car->sleepingRigid = false;
    truck->wheel(1).Update();
    EXPECT_TRUE(
        log.Contains("FR wheel of the Truck is missing wheel model. This wheel is disabled"));
    EXPECT_FALSE(truck->wheel(1).enabled());
}

struct PresetCase {
    VDX_Settings::BehaviorType type;
    // Four numbers in the order extremum slip, extremum value, asymptote slip, asymptote value;
    // sideways uses the same order.
    float forward[4];
    float sideways[4];
    float forcePointFromZero;  // where a force point distance of 0 is clamped to
};

class PresetTest : public EngineTestBase, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, EachBehaviourShapesTheTyreCurvesAndKeepsTheirStiffness) {
    // The setting lives in one shared instance and not on the truck, so it is chosen before the
    // truck is built and runs its first frame.
    VDX_Settings::Instance()->behaviorType = GetParam().type;
    TestTruck truck;
    // Rear-wheel drive suits each behaviour; under Drift, front-wheel drive would be switched over
    // with a message.
    truck.car->_wheelTypeChoise = WheelType::RWD;
    truck.Frame();
    const platform::WheelCollider& wheel = truck.physicsWheel(0);
    // Compares exactly, as the presets are plain constants. Stiffness is checked here as well,
    // because a preset may reshape the curve but must leave the stiffness at 1.
    const auto expect = [](const platform::WheelFrictionCurve& curve, const float* values) {
        EXPECT_EQ(curve.extremumSlip, values[0]);
        EXPECT_EQ(curve.extremumValue, values[1]);
        EXPECT_EQ(curve.asymptoteSlip, values[2]);
        EXPECT_EQ(curve.asymptoteValue, values[3]);
        EXPECT_EQ(curve.stiffness, 1.0f);
    };
    // The curves are read from the wheel component, while the force point and the mass below are
    // read from the physics wheel.
    expect(truck.wheel(0).forwardFrictionCurve, GetParam().forward);
    expect(truck.wheel(0).sidewaysFrictionCurve, GetParam().sideways);
    EXPECT_EQ(wheel.forceAppPointDistance, GetParam().forcePointFromZero);
    EXPECT_EQ(truck.wheel(0).orgForwardStiffness, 1.0f);
    // The wheel's mass follows from the body: one fifteenth of the truck's mass.
    EXPECT_FLOAT_EQ(wheel.mass, TestTruck::kMass / 15.0f);
}

using Behavior = VDX_Settings::BehaviorType;
// Custom leaves the engine's own curves (0.4, 1, 0.8, 0.5 and 0.2, 1, 0.5, 0.75).
INSTANTIATE_TEST_SUITE_P(
    Behaviours, PresetTest,
    ::testing::Values(
        PresetCase{Behavior::Simulator, {0.2f, 1, 0.8f, 0.75f}, {0.25f, 1, 0.5f, 0.75f}, 0.1f},
        PresetCase{Behavior::Racing, {0.2f, 1, 0.8f, 0.75f}, {0.3f, 1, 0.25f, 0.75f}, 0.25f},
        PresetCase{Behavior::SemiArcade, {0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.35f},
        // Drift's 0.5 asymptote is at once reshaped by the drift step: 0.75 at rest.
        PresetCase{Behavior::Drift, {0.25f, 1, 0.8f, 0.75f}, {0.4f, 1, 0.5f, 0.75f}, 0.1f},
        PresetCase{Behavior::Fun, {0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.75f},
        PresetCase{Behavior::Custom, {0.4f, 1, 0.8f, 0.5f}, {0.2f, 1, 0.5f, 0.75f}, 0.0f}));

TEST_F(WheelRulesTest, DriftWithFrontWheelDriveSaysSoOnceAndSwitchesToRearWheelDrive) {
    VDX_Settings::Instance()->behaviorType = VDX_Settings::BehaviorType::Drift;
    // Opened before the truck is made, so a message from its start-up or its first frame is
    // counted too.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    TestTruck truck;
    truck.car->_wheelTypeChoise = WheelType::FWD;
    truck.Frame();
    EXPECT_EQ(truck.car->_wheelTypeChoise, WheelType::RWD);
    size_t said = 0;
    for (const platform::LogLine& line : log.Lines()) {
        // Each line that matches the whole text adds 1. The exact comparison ties the wording,
        // down to the last space, to the expected string.
        said += line.text ==
                "Current behavior mode is ''Drift'', but your vehicle named Truck was FWD. You "
                "have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* now. ";
    }
    EXPECT_EQ(said, 1u);
}

TEST_F(WheelRulesTest, AntiLockLetsGoOfAWheelThatSlipsUnderTheBrake) {
    // The ground is laid before the truck is made, and the frames that follow let the wheels
    // settle on it. Without contact there would be no slip to measure.
    TestTruck::Ground("GroundMaterials/Dirt");
    TestTruck truck;
    truck.Frames(10);
    // A forward speed has to be set by hand: braking from standstill would give the wheels little
    // to slip against.
    truck.body->SetVelocity({0.0f, 0.0f, 12.0f});
    TestTruck::Throttle(-1.0f);  // full brake
    int letGo = 0;
    for (int frame = 0; frame < 30; ++frame) {
        truck.Frame();
        for (size_t i = 0; i < truck.wheels.size(); ++i) {
            platform::WheelHit hit;
            truck.physicsWheel(i).GetGroundHit(hit);
            // The same split as the ordinary brakes: the full torque in front, half on the other
            // wheels.
            const float asked = truck.car->brakeTorque * (i < 2 ? 1.0f : 0.5f);
            // The sign is dropped because a wheel can slip either way. Reaching the threshold
            // exactly already counts as slipping.
            const bool slips = std::abs(hit.forwardSlip) >= truck.car->ABSThreshold;
            // The brake is either the full request or 0, with nothing in between, and this must
            // hold for each wheel in each of the 30 frames.
            EXPECT_EQ(truck.physicsWheel(i).brakeTorque, slips ? 0.0f : asked) << frame << " " << i;
            letGo += slips ? 1 : 0;
        }
    }
    // Without this the test would also pass if no wheel ever slipped and anti-lock was never put
    // to work.
    EXPECT_GT(letGo, 0);
}

}  // namespace
