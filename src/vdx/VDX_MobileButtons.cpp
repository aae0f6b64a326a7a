/*
 * Turns the touch controls into one VDX_DriveInputs and keeps the visible steering control in step
 * with the settings. Start fetches the shared settings and notes where the brake sits; from then
 * on Update reapplies the steering choice each frame, so a change in the settings shows without a
 * restart. Read takes the current values when it is called and changes nothing.
 */
#include "vdx/VDX_MobileButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RectTransform.h"
#include "truck/VDX_Settings.h"

namespace mudtruck {

namespace {

template <class T>
void Show(const platform::Ref<T>& control, bool shown) {
    if (control) {
        control->gameObject().SetActive(shown);
    }
}

template <class T>
float Value(const platform::Ref<T>& control) {
    // A hidden control counts as 0 just like a missing one, so Read can add up the steering
    // sources without asking which is in use.
    return control && control->gameObject().activeInHierarchy() ? control->input() : 0.0f;
}

platform::RectTransform* RectOf(const platform::Ref<VDX_UIController>& control) {
    return control ? control->gameObject().GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void VDX_MobileButtons::Visit(platform::FieldVisitor& v) {
    FIELDS(v, gasButton, brakeButton, leftButton, rightButton, handbrakeButton, boostButton,
           steeringWheel);
}

void VDX_MobileButtons::Start() {
    settings_ = VDX_Settings::Instance();
    // Must come before the first ApplySteeringMethod, which may already move the brake.
    if (platform::RectTransform* brake = RectOf(brakeButton)) {
        brakePosition_ = brake->anchoredPosition();
    }
    ApplySteeringMethod();
}

void VDX_MobileButtons::Update() {
    ApplySteeringMethod();
}

void VDX_MobileButtons::ApplySteeringMethod() {
    VDX_Settings& settings = *settings_;
    // The wheel wins if both flags are set, and the losing flag is cleared in the shared settings
    // themselves.
    if (settings.useSteeringWheelForSteering) {
        settings.useAccelerometerForSteering = false;
    } else if (settings.useAccelerometerForSteering) {
        settings.useSteeringWheelForSteering = false;
    }
    const bool wheel = settings.useSteeringWheelForSteering;
    const bool tilt = settings.useAccelerometerForSteering;
    Show(steeringWheel, wheel);
    Show(leftButton, !wheel && !tilt);
    Show(rightButton, !wheel && !tilt);
    PlaceBrake(tilt);
}

void VDX_MobileButtons::PlaceBrake(bool atLeftButton) {
    platform::RectTransform* brake = RectOf(brakeButton);
    if (brake == nullptr) {
        return;
    }
    platform::RectTransform* left = atLeftButton ? RectOf(leftButton) : nullptr;
    brake->SetAnchoredPosition(left != nullptr ? left->anchoredPosition() : brakePosition_);
}

VDX_DriveInputs VDX_MobileButtons::Read() const {
    VDX_DriveInputs inputs;
    inputs.gas = Value(gasButton);
    inputs.brake = Value(brakeButton);
    inputs.steer = Value(rightButton) - Value(leftButton) + Value(steeringWheel);
    // If Start has not fetched the settings yet, tilt is left out.
    if (settings_ && settings_->useAccelerometerForSteering) {
        inputs.steer += platform::Input::acceleration().x * settings_->gyroSensitivity;
    }
    inputs.handbrake = Value(handbrakeButton);
    // An idle or missing button gives 0, which the clamp lifts to 1.
    inputs.boost = platform::Clamp(Value(boostButton) * VDX_DriveInputs::kMaxBoost, 1.0f,
                                   VDX_DriveInputs::kMaxBoost);
    return inputs;
}

}  // namespace mudtruck
