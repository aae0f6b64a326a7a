#pragma once

#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "story/typeWriter.h"

namespace mudtruck {

// One line of a scripted breakdown: who says it, what, and how long it stays before the next.
struct BreakdownLine {
    typeWriter::Speaker speaker;
    const char* text;
    float wait;  // seconds of game time
};

// What the scripted breakdowns share: stopping the truck, saying lines in the dialogue box
// "InfoText", and handing over to the scene's continuation, the trigger's first child.
class BreakdownScene {
public:
    static constexpr float kFirstLineAfter = 1.0f;  // seconds of game time

    // The truck's engine stops, the player's inputs stop driving it, and a copy of `smoke`
    // rides along at its origin.
    static void StopTruck(platform::GameObject& truck,
                          const platform::Ref<platform::GameObject>& smoke);
    // Sets the box's portrait and Name for `speaker`; nothing without a box.
    static void SetSpeaker(platform::Scene& scene, typeWriter::Speaker speaker);
    // Waits a second, shows the portrait, says each line and waits its time, hides the
    // portrait (the last line's text stays) and switches on the trigger's first child.
    static platform::Routine Say(platform::Ref<platform::GameObject> trigger,
                                 std::span<const BreakdownLine> lines);
    static void SwitchOnFirstChild(platform::GameObject& trigger);
    // Shows one line with its speaker's portrait for `seconds` of game time, as a dialogue
    // trigger does.
    static platform::Routine SayFor(platform::Scene& scene, typeWriter::Speaker speaker,
                                    std::string text, float seconds);
    // The dialogue box on "InfoText", or nullptr.
    static typeWriter* Box(platform::Scene& scene);
};

}  // namespace mudtruck
