/*
 * Runs the touch controls, keyboard, gamepad and tilt against a real truck component and reads the
 * result from the car's input fields. The fixture builds the widgets by hand under one canvas,
 * wires them into VDX_MobileButtons and adds the input manager that writes to the truck. A test
 * sets the flags, holds controls and then advances the engine, because nothing reaches the truck
 * until frames run. Settings, held controls and input stay as they are between the phases of a
 * test, and several checks depend on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/InputEvents.h"
#include "truck/LeverRig.h"
#include "vdx/VDX_InputManager.h"
#include "vdx/VDX_MobileButtons.h"
#include "vdx/VDX_UIController.h"
#include "vdx/VDX_UISteeringWheelController.h"

namespace {

using mudtruck::VDX_InputDevice;
using mudtruck::VDX_InputManager;
using mudtruck::VDX_MobileButtons;
using mudtruck::VDX_UIController;
using mudtruck::VDX_UISteeringWheelController;

// Named because the brake takes over the left button's place under wheel or tilt steering and goes
// back to its own when the buttons return.
constexpr glm::vec2 kLeftPlace{-500.0f, -250.0f};
constexpr glm::vec2 kBrakePlace{350.0f, -250.0f};

// The truck of LeverRig with the touch controls on a display root and the input manager.
class MobileControlsTest : public LeverRig {
protected:
    void SetUp() override {
        LeverRig::SetUp();
        platform::GameObject& root = scene().CreateObject("Mobile Controls");
        root.AddComponent<platform::Canvas>();
        canvas = &root;
        gas = &Button("Gas", {500.0f, -250.0f});
        brake = &Button("Brake", kBrakePlace);
        left = &Button("Left", kLeftPlace);
        right = &Button("Right", {-350.0f, -250.0f});
        handbrake = &Button("Handbrake", {500.0f, -50.0f});
        boost = &Button("Boost", {500.0f, 100.0f});
        wheel = &Widget("Wheel", {-420.0f, -200.0f}).AddComponent<VDX_UISteeringWheelController>();
        buttons = &root.AddComponent<VDX_MobileButtons>();
        // All references are set before the first Frame below, so no frame runs with half of the
        // controls missing.
        buttons->gasButton = gas;
        buttons->brakeButton = brake;
        buttons->leftButton = left;
        buttons->rightButton = right;
        buttons->handbrakeButton = handbrake;
        buttons->boostButton = boost;
        buttons->steeringWheel = wheel;
        manager = &root.AddComponent<VDX_InputManager>();
        engine.Frame(kFrame);
    }

    platform::GameObject& Widget(const std::string& name, glm::vec2 place) {
        // Needs canvas, which is why SetUp assigns it before making the first widget.
        platform::GameObject& object = scene().CreateObject(name, &canvas->transform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.sizeDelta = {120.0f, 120.0f};
        rect.SetAnchoredPosition(place);
        object.AddComponent<platform::Image>();
        return object;
    }
    VDX_UIController& Button(const std::string& name, glm::vec2 place) {
        return Widget(name, place).AddComponent<VDX_UIController>();
    }
    static void Hold(VDX_UIController& button, bool held) {
        // Goes straight to the button's own trigger, so the pointer's position plays no part in
        // choosing the button and several can be held at once. Button adds no EventTrigger itself;
        // the lookup counts on VDX_UIController bringing one, and the result is not checked for
        // null.
        auto* trigger = button.gameObject().GetComponent<platform::EventTrigger>();
        const platform::PointerEvent event = testsupport::PointerAt({0.0f, 0.0f});
        held ? trigger->OnPointerDown(event) : trigger->OnPointerUp(event);
    }
    glm::vec2 PlaceOf(VDX_UIController& button) {
        return button.gameObject().GetComponent<platform::RectTransform>()->anchoredPosition();
    }
    void UseSteering(bool steeringWheel, bool tilt) {
        // Only the flags change here; the shown controls follow on the next frame. With both false
        // the left and right buttons steer.
        settings->useSteeringWheelForSteering = steeringWheel;
        settings->useAccelerometerForSteering = tilt;
    }

    platform::GameObject* canvas = nullptr;
    VDX_UIController *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;
    VDX_UIController *handbrake = nullptr, *boost = nullptr;
    VDX_UISteeringWheelController* wheel = nullptr;
    VDX_MobileButtons* buttons = nullptr;
    VDX_InputManager* manager = nullptr;
};

TEST_F(MobileControlsTest, TheSteeringControlFollowsTheSettingsFlags) {
    struct Case {
        bool wheelFlag, tiltFlag;
        bool wheelShown, buttonsShown, brakeAtLeft;
        bool wheelAfter, tiltAfter;
    };
    // The cases share one scene, so the third also proves that the brake returns from (-500, -250)
    // to (350, -250). With both flags set the wheel wins and the tilt flag is cleared, which is
    // what the last two columns record.
    const Case cases[] = {
        {true, false, true, false, false, true, false},
        {false, true, false, false, true, false, true},
        {false, false, false, true, false, false, false},
        {true, true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        UseSteering(c.wheelFlag, c.tiltFlag);
        engine.Frame(kFrame);
        const std::string where =
            std::string("flags ") + (c.wheelFlag ? "wheel " : "") + (c.tiltFlag ? "tilt" : "");
        EXPECT_EQ(wheel->gameObject().activeSelf(), c.wheelShown) << where;
        EXPECT_EQ(left->gameObject().activeSelf(), c.buttonsShown) << where;
        EXPECT_EQ(right->gameObject().activeSelf(), c.buttonsShown) << where;
        EXPECT_EQ(PlaceOf(*brake), c.brakeAtLeft ? kLeftPlace : kBrakePlace) << where;
        EXPECT_EQ(settings->useSteeringWheelForSteering, c.wheelAfter) << where;
        EXPECT_EQ(settings->useAccelerometerForSteering, c.tiltAfter) << where;
    }
}

TEST_F(MobileControlsTest, TouchControlsWriteTheTouchSchemeToTheTruck) {
    UseSteering(false, false);
    Hold(*gas, true);
    Hold(*right, true);
    Hold(*handbrake, true);
    Hold(*boost, true);
    Run(0.5);
    EXPECT_EQ(manager->deviceInUse(), VDX_InputDevice::Touch);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(car->brakeInput, 0.0f);
    EXPECT_FLOAT_EQ(car->steerInput, 1.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car->boostInput, 2.5f);

    // The same truck carries on, so released controls have to fall back while the opposite ones
    // take over: steering goes from 1 to -1. Boost drops from 2.5 to 1, not 0, because 1 is its
    // rest value.
    Hold(*gas, false);
    Hold(*right, false);
    Hold(*handbrake, false);
    Hold(*boost, false);
    Hold(*left, true);
    Hold(*brake, true);
    Run(0.5);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car->steerInput, -1.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 0.0f);
    EXPECT_FLOAT_EQ(car->boostInput, 1.0f);
}

TEST_F(MobileControlsTest, TiltSteersOnlyWhileTiltSteeringIsOn) {
    // A sideways reading of 0.2 times the sensitivity of 2.5 gives the expected steer of 0.5.
    platform::Input::SetAcceleration({0.2f, -0.98f, 0.0f});
    settings->gyroSensitivity = 2.5f;
    UseSteering(false, true);
    Run(0.1);
    EXPECT_NEAR(car->steerInput, 0.5f, 1e-5f);
    // The acceleration stays set, so the zero that follows can only come from the flag.
    UseSteering(false, false);
    Run(0.1);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
}

TEST_F(MobileControlsTest, AHiddenSteeringWheelGivesNoSteering) {
    UseSteering(true, false);
    // Lets the wheel be shown before it is grabbed.
    engine.Frame(kFrame);
    platform::PointerEvent grab = testsupport::PointerAt(
        glm::vec2(wheel->gameObject().transform().position()) + glm::vec2(60, 0));
    wheel->OnPointerDown(grab);
    // Moves the pointer from 60 right of the centre to 60 above it, a quarter turn
    // counter-clockwise, which steers left and so gives a negative value.
    grab.position += glm::vec2(-60, 60);
    wheel->OnDrag(grab);
    engine.Frame(kFrame);
    EXPECT_LT(car->steerInput, -0.2f);
    // The pointer is never lifted, so the steering has to end because the wheel is hidden, not
    // because it was let go.
    UseSteering(false, false);
    Run(0.1);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
}

TEST_F(MobileControlsTest, KeyboardAndGamepadDriveTooAndTheDeviceInUseWins) {
    platform::Input::PressKey("w");
    // Key and stick are both worked from the same first frame. The keyboard wins, and the stick's
    // 0.6 is dropped whole, not mixed in with the key's gas.
    platform::Input::SetAxis("Horizontal", 0.6f);
    Run(0.5);
    EXPECT_EQ(manager->deviceInUse(), VDX_InputDevice::Keyboard);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);

    platform::Input::ReleaseKey("w");
    Run(0.5);
    EXPECT_EQ(manager->deviceInUse(), VDX_InputDevice::Gamepad);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car->steerInput, 0.6f);

    platform::Input::PressKey("space");  // the keyboard's handbrake, while the stick is held
    Run(0.1);
    EXPECT_EQ(manager->deviceInUse(), VDX_InputDevice::Gamepad);
    // Space is still down, so the keyboard takes over as soon as the stick rests, with no new key
    // press.
    platform::Input::SetAxis("Horizontal", 0.0f);
    Run(0.1);
    EXPECT_EQ(manager->deviceInUse(), VDX_InputDevice::Keyboard);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
}

TEST_F(MobileControlsTest, OnlyTrucksThatObeyThePlayerAreWritten) {
    Hold(*gas, true);
    car->canControl = false;
    Run(0.5);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);  // the truck's own freeze stays
    car->canControl = true;
    car->AIController = true;
    // The gas button is still held, so a write by the manager would turn this 0.3 into 1.
    car->gasInput = 0.3f;
    Run(0.1);
    EXPECT_FLOAT_EQ(car->gasInput, 0.3f);
}

TEST_F(MobileControlsTest, WithTheKeyboardControllerTypeTheTruckReadsItsOwnKeys) {
    settings->controllerType = mudtruck::VDX_Settings::ControllerType::Keyboard;
    Hold(*gas, true);
    // No key is pressed, so gas stays at 0 although the touch pedal is held.
    Run(0.5);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
}

TEST_F(MobileControlsTest, ATruckThatSpawnsLaterIsDrivenToo) {
    ASSERT_EQ(manager->vehicleCount(), 1u);
    platform::GameObject& second = scene().CreateObject("Second Truck");
    second.AddComponent<platform::Rigidbody>();
    second.AddComponent<mudtruck::VDX_CarControllerV3>();
    // No frame runs after the truck is added, so the manager has to learn of it at once and not on
    // a later update.
    EXPECT_EQ(manager->vehicleCount(), 2u);
}

TEST_F(MobileControlsTest, APointerOnThePedalPressesIt) {
    // Unlike Hold, this aims at a place on screen, so the pointer has to find the pedal. The
    // script holds a press and no release, which keeps the pedal down for the whole run.
    const glm::vec2 pedal = glm::vec2(gas->gameObject().transform().position());
    auto script = testsupport::Script(
        {testsupport::PointerEvent(platform::Time::frameCount(), pedal, "press")});
    ASSERT_TRUE(script);
    engine.SetInputScript(std::move(*script));
    Run(0.5);
    EXPECT_TRUE(gas->pressing());
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
}

}  // namespace
