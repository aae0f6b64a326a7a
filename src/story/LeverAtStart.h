#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Slider;
}  // namespace platform

namespace mudtruck {

// Puts the gear lever at `value` as its stage starts (a stage group hidden at the start never
// does): a stage that teaches the lever starts in park. The lever's change event tells the
// truck.
class LeverAtStart : public platform::Component {
    MUD_COMPONENT(LeverAtStart)
public:
    void Visit(platform::FieldVisitor& v) override;
    void Start() override;

    platform::Ref<platform::Slider> Gear;
    float value = 0.0f;
};

}  // namespace mudtruck
