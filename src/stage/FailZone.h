#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// A zone of the level that fails the stage when the truck drives into it (a ravine, deep
// water). Its shape is drawn while the level is built and hidden in play.
class FailZone : public platform::Component {
    MUD_COMPONENT(FailZone)
public:
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool once = false;
};

}  // namespace mudtruck
