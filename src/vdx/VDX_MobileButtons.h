#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vdx/VDX_DriveInputs.h"
#include "vdx/VDX_UIController.h"
#include "vdx/VDX_UISteeringWheelController.h"

namespace mudtruck {

class VDX_Settings;

// The touch scheme's controls on the display: gas and brake pedals, handbrake, boost, and the
// steering control the settings ask for. With the steering wheel on, the wheel shows and the
// left/right buttons hide; with tilt steering both hide and the brake takes the left button's
// place; with neither the buttons show. Every control is optional.
class VDX_MobileButtons : public platform::Component {
    MUD_COMPONENT(VDX_MobileButtons)
public:
    platform::Ref<VDX_UIController> gasButton;
    platform::Ref<VDX_UIController> brakeButton;
    platform::Ref<VDX_UIController> leftButton;
    platform::Ref<VDX_UIController> rightButton;
    platform::Ref<VDX_UIController> handbrakeButton;
    platform::Ref<VDX_UIController> boostButton;
    platform::Ref<VDX_UISteeringWheelController> steeringWheel;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // This frame's touch reading: pedals, buttons, the wheel and, with tilt steering on, the
    // device's sideways tilt × gyroSensitivity.
    VDX_DriveInputs Read() const;

private:
    void ApplySteeringMethod();
    void PlaceBrake(bool atLeftButton);

    std::shared_ptr<VDX_Settings> settings_;
    glm::vec2 brakePosition_{0.0f};
};

}  // namespace mudtruck
