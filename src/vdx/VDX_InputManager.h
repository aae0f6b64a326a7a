#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vdx/VDX_DriveInputs.h"
#include "vdx/VDX_InputMerger.h"
#include "vdx/VDX_KeyboardInputs.h"
#include "vdx/VDX_MobileButtons.h"

namespace mudtruck {

class VDX_CarControllerV3;
class VDX_Settings;

// Drives the player's trucks from the touch controls, the keyboard and a game controller,
// whichever the player is using, while the settings asset selects the mobile controller
// type. Every frame it writes the inputs to each truck of the scene that obeys the player
// (canControl, not computer-driven); the list is collected again whenever a truck spawns.
class VDX_InputManager : public platform::Component {
    MUD_COMPONENT(VDX_InputManager)
public:
    // The scene's touch controls; found by type when not set, whenever a truck spawns.
    platform::Ref<VDX_MobileButtons> mobileButtons;

    void Visit(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    VDX_InputDevice deviceInUse() const { return merger_.inUse(); }
    const VDX_DriveInputs& inputs() const { return inputs_; }
    size_t vehicleCount() const { return vehicles_.size(); }

private:
    void Collect();
    VDX_InputMerger::Readings ReadDevices();

    std::shared_ptr<VDX_Settings> settings_;
    std::vector<platform::Ref<VDX_CarControllerV3>> vehicles_;
    VDX_KeyboardInputs keyboard_;
    VDX_InputMerger merger_;
    VDX_DriveInputs inputs_;
    int spawnHandler_ = 0;
};

}  // namespace mudtruck
