#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mudtruck {

// A loose piece placed in a stage: it hangs on for a whole number of seconds of game time
// (5 to 19, drawn at creation), then comes off its parent and falls under physics, and 3 s
// later it is gone.
class ChipScript : public platform::Component {
    MUD_COMPONENT(ChipScript)
public:
    static constexpr int kShortestWait = 5;
    static constexpr int kLongestWait = 19;
    static constexpr float kFallSeconds = 3.0f;

    float waitTimer = 0.0f;  // seconds, game time

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;

private:
    platform::Routine killme();
};

}  // namespace mudtruck
