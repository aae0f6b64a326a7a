/*
 * Carries driving input from the devices to the trucks. Collect caches the touch controls and the
 * scene's trucks, on enabling and again at each spawn. Each Update then reads all the devices,
 * lets the merger choose one reading and copies it into every truck that accepts player control.
 * OnEnable has to come first, since it loads the settings that Update reads.
 */
#include "vdx/VDX_InputManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/VDX_Settings.h"
#include "vdx/VDX_GamepadInputs.h"

namespace mudtruck {

void VDX_InputManager::Visit(platform::FieldVisitor& v) {
    FIELDS(v, mobileButtons);
}

void VDX_InputManager::OnEnable() {
    settings_ = VDX_Settings::Instance();
    spawnHandler_ =
        VDX_CarControllerV3::OnVDXPlayerSpawned.Add([this](VDX_CarControllerV3&) { Collect(); });
    // Picks up trucks that spawned before this component was enabled and whose event it therefore
    // missed.
    Collect();
}

void VDX_InputManager::OnDisable() {
    VDX_CarControllerV3::OnVDXPlayerSpawned.Remove(spawnHandler_);
}

void VDX_InputManager::Collect() {
    if (!mobileButtons) {
        mobileButtons = gameObject().scene().FindObjectOfType<VDX_MobileButtons>();
    }
    vehicles_.clear();
    for (VDX_CarControllerV3* car : gameObject().scene().FindObjectsOfType<VDX_CarControllerV3>()) {
        vehicles_.emplace_back(car);
    }
}

VDX_InputMerger::Readings VDX_InputManager::ReadDevices() {
    const VDX_Settings& settings = *settings_;
    VDX_InputMerger::Readings readings;
    // Without touch controls a default reading stands in; it is idle, so the merger passes over it
    // as soon as another device is worked.
    readings[size_t(VDX_InputDevice::Touch)] =
        mobileButtons ? mobileButtons->Read() : VDX_DriveInputs{};
    // Read every frame, even while another device is in control, so the keyboard's axes keep
    // moving with the frame time.
    readings[size_t(VDX_InputDevice::Keyboard)] =
        keyboard_.Read(settings.handbrakeKB, settings.boostKB, platform::Time::deltaTime());
    readings[size_t(VDX_InputDevice::Gamepad)] = VDX_GamepadInputs::Read();
    return readings;
}

void VDX_InputManager::Update() {
    if (settings_->controllerType != VDX_Settings::ControllerType::Mobile) {
        return;
    }
    inputs_ = merger_.Merge(ReadDevices());
    for (const auto& vehicle : vehicles_) {
        VDX_CarControllerV3* car = vehicle.get();
        // The list is rebuilt only on enabling or a spawn, so a truck may have gone since; control
        // flags are checked here each frame because they can change in between.
        if (car == nullptr || !car->canControl || car->AIController) {
            continue;
        }
        car->gasInput = inputs_.gas;
        car->brakeInput = inputs_.brake;
        car->steerInput = inputs_.steer;
        car->handbrakeInput = inputs_.handbrake;
        car->boostInput = inputs_.boost;
    }
}

}  // namespace mudtruck
