#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mudtruck {

// Fades a tree that hides the truck: gives every shown mesh of the tree a `MatChangeScr`
// (unless it fades already) and, after 10 s of real time, puts the tree back on the layer it
// had when this component was added and removes itself.
class TreeMatChanger : public platform::Component {
    MUD_COMPONENT(TreeMatChanger)
public:
    static constexpr float kSeconds = 10.0f;

    void Awake() override;

private:
    platform::Routine Restore();

    int layer_ = 0;
};

}  // namespace mudtruck
