#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class VDX_CarControllerV3;

// A cooling zone: a trigger volume that cools the truck's engine down to about 40 while the
// truck is inside, whatever the lever and throttle.
class EngineCooler : public platform::Component {
    MUD_COMPONENT(EngineCooler)
public:
    static constexpr float kFloorHeat = 40.0f;
    static constexpr float kCoolingPerSecond = 20.0f;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Ref<VDX_CarControllerV3> mc;
    bool once = false;
};

}  // namespace mudtruck
