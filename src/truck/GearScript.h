#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace platform {
class AudioClip;
}  // namespace platform

namespace mudtruck {

class IKControl;
class VDX_CarControllerV3;

// The on-screen gear lever: park, reverse, neutral and drive are the slider's whole values
// 0..3. Bind the slider's value change to the message "ChangeGear" on this object.
class GearScript : public platform::Component {
    MUD_COMPONENT(GearScript)
public:
    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void ChangeGear();

    platform::Ref<platform::Slider> GearSlider;
    // Made in code when the object is created: the lever's clicks.
    std::vector<std::shared_ptr<platform::AudioClip>> GearSounds;

private:
    platform::Ref<VDX_CarControllerV3> myCar;
    platform::Ref<IKControl> Driver;
};

}  // namespace mudtruck
