#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
class AudioClip;
}  // namespace platform

namespace mudtruck {

// The on-screen drive selector (object "TorqShift"): slider value 0 is two-wheel drive, 1
// four-wheel drive. Bind the slider's value change to the message "WheelPick" on this object.
class WheelSelector : public platform::Component {
    MUD_COMPONENT(WheelSelector)
public:
    static constexpr float kLabelAlpha = 0.5f;
    // A pulse the label already runs is stretched to this many seconds.
    static constexpr float kRepeatPulseSeconds = 1.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void WheelPick();
    // Refreshes the drive-mode label, when the dashboard has made it.
    void ChangeCekerText();

    platform::Ref<platform::Slider> mys;
    platform::Ref<platform::Text> ckct;
    // Made in code when the object is created: the selector's clicks.
    std::vector<std::shared_ptr<platform::AudioClip>> clicksounds;
    bool Tutorial = false;

private:
    int tc = 4;
};

}  // namespace mudtruck
