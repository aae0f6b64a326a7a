#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// The goal of a stage: passes the stage when the truck drives into its trigger volume.
class LevelFinisher : public platform::Component {
    MUD_COMPONENT(LevelFinisher)
public:
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool once = false;
};

}  // namespace mudtruck
