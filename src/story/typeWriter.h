#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace mudtruck {

// The dialogue box, on the object named "InfoText": one line at a time, shown whole, with the
// speaker's portrait beside it. Dialogue triggers and scripted scenes write into it; the box
// itself only hides the portrait at creation.
class typeWriter : public platform::Component {
    MUD_COMPONENT(typeWriter)
public:
    enum class Speaker { Kesto, Tovi, Radio };

    // The box of the running stage; a box destroyed with its stage no longer counts.
    static platform::Ref<typeWriter> _instance;

    // Kesto when `kesto` is set, else Tovi when `tovi` is set, else the radio.
    static Speaker SpeakerOf(bool kesto, bool tovi);
    // The prefix recorded with a line: "Kesto: ", "Tovi: " or "Radio: ".
    static std::string_view NameOf(Speaker speaker);

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;

    // Shows the portrait and writes `text` into `messagetext`. Returns the line's number: each
    // line shown gets a new one, so the one who put a line up can take down that line only.
    int ShowLine(const std::string& text);
    // Sets the portrait and `Name` for `speaker`.
    void SetSpeaker(Speaker speaker);
    // Hides the portrait and empties the text if line `number` is still the one up.
    void HideLine(int number);
    int currentLine() const { return line_; }

    platform::Ref<platform::Text> messagetext;
    platform::Ref<platform::Image> avatar;
    // Portraits, as picture names (see DialoguePortraits).
    std::string Kesto;
    std::string Tovi;
    std::string Telsiz;
    std::string Name;

private:
    int line_ = 0;
};

}  // namespace mudtruck
