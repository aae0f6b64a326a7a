#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class typeWriter;

// A trigger volume along the road that shows one line in the dialogue box the first time
// the truck drives into it, for 2.5 s of game time. The speaker is Kesto, else Tovi, else
// the radio.
class TextTrigger : public platform::Component {
    MUD_COMPONENT(TextTrigger)
public:
    static constexpr float kShownFor = 2.5f;  // seconds of game time

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

    std::string s;
    bool Kesto = false;
    bool Tovi = false;

private:
    // The running stage's box, or the one on "InfoText"; logs and returns nullptr without one.
    typeWriter* Box() const;
    platform::Routine HideAfter(platform::Ref<typeWriter> box, int line);

    bool once = false;
};

}  // namespace mudtruck
