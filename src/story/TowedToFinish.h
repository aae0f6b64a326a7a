#pragma once

#include <string>

#include "platform/core/Component.h"

namespace mudtruck {

// What follows a breakdown the truck cannot drive away from, switched on when the scene is
// over: the radio says `line`, and `towSeconds` of game time later the tow has brought the
// truck in and the stage is passed.
class TowedToFinish : public platform::Component {
    MUD_COMPONENT(TowedToFinish)
public:
    static constexpr float kLineShownFor = 2.5f;  // seconds of game time

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;

    float towSeconds = 4.0f;
    std::string line;

private:
    platform::Routine Tow();
};

}  // namespace mudtruck
