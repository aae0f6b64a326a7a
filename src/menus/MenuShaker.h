#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/HingeJoint.h"

namespace mudtruck {

// Keeps a hinged menu object jittering: the hinge's motor (speed and force set in the scene)
// is switched on and off in short random pulses for as long as the menu is shown.
class MenuShaker : public platform::Component {
    MUD_COMPONENT(MenuShaker)
public:
    static constexpr float kShortestPulse = 0.01f;
    static constexpr float kLongestPulse = 0.02f;

    void Start() override;
    void Update() override;

    bool shaking() const { return shake; }

private:
    platform::Routine Shake();

    platform::Ref<platform::HingeJoint> mh;
    bool shake = false;
};

}  // namespace mudtruck
