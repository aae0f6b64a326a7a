#pragma once

#include <string>

#include "platform/core/Component.h"

namespace mudtruck {

// On a text label: a moment after the label is made (0.1 to 0.5 s of real time, so it also
// happens while the game is paused) it takes the font of the current language from the
// "InfoText" object's fontShow and stops wrapping and cutting its text. A scene without that
// object leaves the label's font as it is. The message "Corrected" (a string) replaces the
// label's text.
class TranslateME : public platform::Component {
    MUD_COMPONENT(TranslateME)
public:
    static constexpr float kShortestWait = 0.1f;  // seconds of real time
    static constexpr float kLongestWait = 0.5f;

    void Awake() override;

private:
    platform::Routine ChooseFont();
    void Corrected(const std::string& s);
};

}  // namespace mudtruck
