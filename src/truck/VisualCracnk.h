#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class Hooker;

// The winch crank model: slides back along its own axis with the winch power.
class VisualCracnk : public platform::Component {
    MUD_COMPONENT(VisualCracnk)
public:
    static constexpr float kTravel = -5.0f;  // local z per unit of power

    void Start() override;
    void Update() override;

private:
    platform::Ref<Hooker> myh;
};

}  // namespace mudtruck
