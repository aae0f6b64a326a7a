#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace mudtruck {

// The end-of-stage bar: fills in ten seconds of real time (it keeps filling while the game is
// paused) and then asks the CallAndShowInterstitial on the root of its hierarchy to move on.
class WaitBar : public platform::Component {
    MUD_COMPONENT(WaitBar)
public:
    static constexpr float kSeconds = 10.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    platform::Ref<platform::Image> Bar;

private:
    float timer = 0.0f;
};

}  // namespace mudtruck
