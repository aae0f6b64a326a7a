#pragma once

#include "platform/audio/SoundLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class VDX_CarControllerV3;
class VDX_WheelCollider;

// A place where the truck breaks its rear axle: the first time the truck itself drives in, a
// crash, the rear wheels fold in and stay so, the truck loses its power, then its control,
// then stops dead; Tovi's portrait comes up and the trigger's first child takes the stage on,
// 9 s after the crash.
class l2s6zilboz : public platform::Component {
    MUD_COMPONENT(l2s6zilboz)
public:
    static constexpr float kBrokenCamber = 20.0f;  // degrees
    static constexpr float kBrokenRadius = 0.2f;   // metres
    static constexpr int kBrokenExtraWheels = 2;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    platform::SoundRef crashSound;

private:
    platform::Routine carboz();
    // The wheel keeps its broken radius for the rest of the stage: neither firm ground nor
    // mud brings it back.
    static void Break(VDX_WheelCollider* wheel);

    platform::Ref<VDX_CarControllerV3> carc;
    bool once = false;
};

}  // namespace mudtruck
