/*
 * Moves the rig's truck through its lever positions, drive modes, steering choices and quality
 * levels, then checks the flags, gears, wheel torques and labels that follow. Tests either call
 * the controller directly or move a slider whose change is bound to a message, as in a scene.
 * Flags change within the call, while gear changes, wheel torques and the letter label need frames
 * to pass, so the tests step the engine before they look at those. The settings object belongs to
 * the rig and is read back to see what a call changed.
 */
#include <gtest/gtest.h>

#include "LeverRig.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "truck/GearInfo.h"
#include "truck/GearScript.h"

namespace {

using mudtruck::GearInfo;
using mudtruck::VDX_CarControllerV3;
using WheelType = VDX_CarControllerV3::WheelType;

class LeverTest : public LeverRig {
protected:
    void TearDown() override {
        // Qualiter changes the fog, which is reached through static calls, so it is reset here
        // rather than carried into the next test.
        platform::RenderSettings::Reset();
        LeverRig::TearDown();
    }
    // Runs frames until the running gear change has finished.
    void FinishGearChange() {
        // The cap of 100 frames is 2 s of game time, so a change that never ends fails the
        // assertion below instead of hanging the run.
        for (int i = 0; i < 100 && car->changingGear; ++i) {
            engine.Frame(kFrame);
        }
        // A fatal assertion inside a helper returns only from the helper; the calling test goes on
        // with its next line.
        ASSERT_FALSE(car->changingGear);
    }
};

TEST_F(LeverTest, EachLeverPositionSetsItsFlagsAndTargetGear) {
    struct Case {
        // Positions 0 to 3 are park, reverse, neutral and drive. 4 and -1 match none of them and
        // must leave all four flags, gear 3 and direction -1 as they were.
        int pos;
        bool park, neutral, reverse, semiAutomatic;
        int gear, direction;
    };
    // Before each move: every flag set, fourth gear backwards (so "unchanged" shows).
    const Case cases[] = {
        {0, true, false, false, true, 3, -1}, {1, false, false, true, false, 0, -1},
        {2, false, true, false, false, 0, 1}, {3, false, false, false, true, 1, 1},
        {4, true, true, true, true, 3, -1},   {-1, true, true, true, true, 3, -1},
    };
    // Runs one frame first, so that start-up work is over before the test overwrites the fields.
    engine.Frame(kFrame);
    car->canControl = false;  // keeps the gearbox out of it
    for (const Case& c : cases) {
        car->ParkPos = car->NullPos = car->reversele = car->semiAutomaticGear = true;
        car->currentGear = 3;
        car->direction = -1;
        car->GearKnob(c.pos);
        EXPECT_EQ(car->ParkPos, c.park) << "pos " << c.pos;
        EXPECT_EQ(car->NullPos, c.neutral) << "pos " << c.pos;
        EXPECT_EQ(car->reversele, c.reverse) << "pos " << c.pos;
        EXPECT_EQ(car->semiAutomaticGear, c.semiAutomatic) << "pos " << c.pos;
        // The flags are checked straight after the call, but the gear and direction only after the
        // shift delay plus 0.1 s, which is five more frames.
        Run(car->gearShiftingDelay + 0.1);
        EXPECT_EQ(car->currentGear, c.gear) << "pos " << c.pos;
        EXPECT_EQ(car->direction, c.direction) << "pos " << c.pos;
    }
}

TEST_F(LeverTest, DisplayLettersFollowTheLeverThenTheDriveMode) {
    struct Case {
        bool park, reverse, neutral, fourWheel;
        int gear;
        const char* letter;
    };
    // The rows fix the order of precedence: park beats everything, reverse beats four-wheel drive,
    // and four-wheel drive beats neutral. Only then does the gear count, shown from one although
    // it is stored from zero, so gear 5 reads D6.
    const Case cases[] = {
        {true, false, false, true, 0, "P"},    {true, true, true, false, 2, "P"},
        {false, true, false, true, 0, "R"},    {false, false, true, true, 0, "H"},
        {false, false, false, true, 0, "H"},   {false, false, true, false, 3, "N"},
        {false, false, false, false, 0, "D1"}, {false, false, false, false, 5, "D6"},
    };
    // Letter works on a controller that has no game object and has run no frame; the five fields
    // set below are what the cases vary.
    VDX_CarControllerV3 truck;
    for (const Case& c : cases) {
        truck.ParkPos = c.park;
        truck.reversele = c.reverse;
        truck.NullPos = c.neutral;
        truck.applyEngineTorqueToExtraRearWheelColliders = c.fourWheel;
        truck.currentGear = c.gear;
        EXPECT_EQ(GearInfo::Letter(truck), c.letter) << "expected " << c.letter;
    }
}

TEST_F(LeverTest, TheLetterLabelFollowsTheTruckEveryFrame) {
    platform::GameObject& label = scene().CreateObject("GearLetter");
    auto& text = label.AddComponent<platform::Text>();
    label.AddComponent<GearInfo>();
    engine.Frame(kFrame);
    car->ChangeWheel(0);
    car->GearKnob(2);
    engine.Frame(kFrame);
    EXPECT_EQ(text.text, "N");
    // The lever is still in neutral here, yet four-wheel drive takes the label over, so N turns
    // into H without a lever move.
    car->ChangeWheel(1);
    engine.Frame(kFrame);
    EXPECT_EQ(text.text, "H");
}

TEST_F(LeverTest, TheLeverSliderPicksTheGearAtStartAndOnEveryMove) {
    platform::GameObject& lever = scene().CreateObject("GearLever");
    auto& slider = lever.AddComponent<platform::Slider>();
    slider.maxValue = 3.0f;
    slider.wholeNumbers = true;
    // Set without a notification and before the binding exists, so neutral can reach the truck
    // only if the script reads the slider by itself during the first frame.
    slider.SetValueWithoutNotify(2.0f);
    Bind(slider, lever, "ChangeGear");
    auto& script = lever.AddComponent<mudtruck::GearScript>();
    script.GearSlider = slider;
    engine.Frame(kFrame);
    EXPECT_TRUE(car->NullPos);
    // From here the slider's own event carries each move to the truck within the call, so no frame
    // is needed before the check.
    slider.SetValue(0.0f);
    EXPECT_TRUE(car->ParkPos);
    slider.SetValue(1.0f);
    EXPECT_TRUE(car->reversele);
    // The test adds no audio source itself, so finding one with a one-shot on it shows that the
    // lever supplies and uses its own.
    auto* source = lever.GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->oneShots().empty());
}

TEST_F(LeverTest, DriveInFourWheelDriveReturnsToFirstGearTheFrameAfterTheChange) {
    StartEngine();
    car->ChangeWheel(1);
    car->GearKnob(3);
    FinishGearChange();
    // Drive aims at index 1, the second gear. The change is allowed to finish there, and the next
    // frame takes it back to index 0 because four-wheel drive is on.
    EXPECT_EQ(car->currentGear, 1);
    engine.Frame(kFrame);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(GearInfo::Letter(*car), "H");
}

TEST_F(LeverTest, DriveInTwoWheelDriveAtStandstillShiftsDownToFirstGear) {
    StartEngine();
    car->ChangeWheel(0);
    car->GearKnob(3);
    FinishGearChange();
    EXPECT_EQ(GearInfo::Letter(*car), "D2");
    // The truck stands still, so the automatic gearbox shifts down by itself. The wait covers the
    // shift delay, and FinishGearChange covers a change that is still running after it.
    Run(car->gearShiftingDelay + 0.1);
    FinishGearChange();
    EXPECT_EQ(GearInfo::Letter(*car), "D1");
}

TEST_F(LeverTest, DriveModesSetHeatRateWheelsAndShifting) {
    struct Case {
        int io;
        float heater;
        WheelType type;
        bool extraDriven, automatic;
        int gear;
    };
    // Mode 1 comes first, so the row for 0 has to undo its heat rate, wheel type and both
    // switches. The values 2 and -1 act like 0.
    const Case cases[] = {
        {1, 4.0f, WheelType::AWD, true, false, 0},
        {0, 1.0f, WheelType::RWD, false, true, 3},
        {2, 1.0f, WheelType::RWD, false, true, 3},
        {-1, 1.0f, WheelType::RWD, false, true, 3},
    };
    engine.Frame(kFrame);
    for (const Case& c : cases) {
        // Gear 3 is set before each call so that mode 1 shows its reset to 0 and the others show
        // that they leave the gear alone.
        car->currentGear = 3;
        car->ChangeWheel(c.io);
        EXPECT_EQ(car->Heater, c.heater) << "IO " << c.io;
        EXPECT_EQ(car->_wheelTypeChoise, c.type) << "IO " << c.io;
        EXPECT_EQ(car->applyEngineTorqueToExtraRearWheelColliders, c.extraDriven) << "IO " << c.io;
        EXPECT_EQ(settings->useAutomaticGear, c.automatic) << "IO " << c.io;
        EXPECT_EQ(car->currentGear, c.gear) << "IO " << c.io;
    }
}

TEST_F(LeverTest, FourWheelDriveDrivesEveryWheelAndTwoWheelDriveReleasesTheOthers) {
    car->ChangeWheel(1);
    car->gasInput = 1.0f;
    StartEngine();
    const float front = Physical(car->FrontLeftWheelCollider).motorTorque;
    EXPECT_GT(front, 1.0f);
    EXPECT_NEAR(Physical(car->RearRightWheelCollider).motorTorque, front, 1e-3f);
    // The extra rear wheels get twice the torque of a front wheel, while the normal rear wheel
    // gets the same as the front.
    EXPECT_NEAR(Physical(car->ExtraRearWheelsCollider[0]).motorTorque, 2.0f * front, 1e-2f);

    car->ChangeWheel(0);
    Run(0.2);
    EXPECT_GT(Physical(car->RearLeftWheelCollider).motorTorque, 1.0f);
    // These four wheels were driven a moment ago, so an exact zero shows that their old torque was
    // cleared and not just left unwritten.
    for (const auto* wheel : {&car->FrontLeftWheelCollider, &car->FrontRightWheelCollider,
                              &car->ExtraRearWheelsCollider[0], &car->ExtraRearWheelsCollider[1]}) {
        EXPECT_EQ(Physical(*wheel).motorTorque, 0.0f) << (*wheel)->gameObject().name();
    }
}

TEST_F(LeverTest, NeutralHoldsATraceOfTorqueOnEveryDrivenWheel) {
    car->ChangeWheel(1);
    car->gasInput = 1.0f;
    StartEngine();
    // The throttle stays fully on, so the small torque left on the wheels comes from neutral and
    // not from a lack of gas.
    car->GearKnob(2);
    FinishGearChange();
    engine.Frame(kFrame);
    for (const auto& wheel : car->allWheelColliders) {
        EXPECT_FLOAT_EQ(Physical(wheel).motorTorque, 0.01f) << wheel->gameObject().name();
    }
}

// 50000 per second of a 60 Hz frame.
TEST_F(LeverTest, ParkBrakesEveryWheelWithTheParkBrake) {
    StartEngine();
    car->GearKnob(0);
    Run(0.1);
    for (const auto& wheel : car->allWheelColliders) {
        // This is about 833.3. The rig steps at 0.02 s, so the expected torque does not follow the
        // frame length used here.
        EXPECT_FLOAT_EQ(Physical(wheel).brakeTorque, 50000.0f / 60.0f)
            << wheel->gameObject().name();
    }
}

TEST_F(LeverTest, SteeringMethodsSetTheTwoSteeringFlags) {
    struct Case {
        int x;
        bool tilt, wheel;
    };
    // 0 picks the steering wheel and 1 picks neither flag; the other values tried, 7 and -1
    // included, pick tilt.
    const Case cases[] = {
        {0, false, true}, {1, false, false}, {2, true, false}, {7, true, false}, {-1, true, false}};
    for (const Case& c : cases) {
        car->SteerMethod(c.x);
        EXPECT_EQ(settings->useAccelerometerForSteering, c.tilt) << "x " << c.x;
        EXPECT_EQ(settings->useSteeringWheelForSteering, c.wheel) << "x " << c.x;
    }
}

TEST_F(LeverTest, QualityLevelsSetParticlesViewAndTheSecondCharacter) {
    platform::GameObject& cameraObject = scene().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    platform::GameObject& model = scene().CreateObject("Kesto_Decimated");
    engine.Frame(kFrame);  // the truck's set-up finds the model
    struct Case {
        int x;
        bool noParticles, modelShown;
        float farClip, fogEnd;
    };
    // Level 0 comes up again after 2 so that hiding is also tried on a model that is showing, and
    // the next row has to bring it back. 9 and -1 give the same result as level 3.
    const Case cases[] = {{0, true, false, 50, 18}, {1, true, true, 60, 28},
                          {2, false, true, 70, 28}, {0, true, false, 50, 18},
                          {3, false, true, 85, 33}, {9, false, true, 85, 33},
                          {-1, false, true, 85, 33}};
    for (const Case& c : cases) {
        car->Qualiter(c.x);
        EXPECT_EQ(settings->dontUseAnyParticleEffects, c.noParticles) << "x " << c.x;
        EXPECT_EQ(model.activeSelf(), c.modelShown) << "x " << c.x;
        EXPECT_EQ(camera.farClipPlane, c.farClip) << "x " << c.x;
        EXPECT_EQ(platform::RenderSettings::fogEndDistance(), c.fogEnd) << "x " << c.x;
    }
}

}  // namespace
