#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// On a tree by the road: the first time the truck drives into its trigger, the tree becomes a
// physical one (TreeChanger on "Canvas") that the truck knocks over.
class TreeDetector : public platform::Component {
    MUD_COMPONENT(TreeDetector)
public:
    void OnTriggerEnter(platform::Collider& other) override;

    bool fired() const { return Once; }

private:
    bool Once = false;
};

}  // namespace mudtruck
