/*
 * Keeps the dialogue box's text, portrait and line counter. A caller shows a line, sets its
 * speaker and later hands the line's number back to HideLine. That number lets several callers
 * share the one box.
 */
#include "story/typeWriter.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mudtruck {

platform::Ref<typeWriter> typeWriter::_instance;

typeWriter::Speaker typeWriter::SpeakerOf(bool kesto, bool tovi) {
    if (kesto) {
        return Speaker::Kesto;
    }
    return tovi ? Speaker::Tovi : Speaker::Radio;
}

std::string_view typeWriter::NameOf(Speaker speaker) {
    switch (speaker) {
        case Speaker::Kesto:
            return "Kesto: ";
        case Speaker::Tovi:
            return "Tovi: ";
        case Speaker::Radio:
            break;
    }
    return "Radio: ";
}

void typeWriter::Visit(platform::FieldVisitor& v) {
    FIELDS(v, messagetext, avatar, Kesto, Tovi, Telsiz, Name);
}

void typeWriter::Awake() {
    // The first living box keeps the place. A destroyed one tests as empty here, so the next
    // stage's box can take over.
    if (!_instance) {
        _instance = this;
    }
    if (avatar) {
        avatar->gameObject().SetActive(false);
    }
}

int typeWriter::ShowLine(const std::string& text) {
    if (avatar) {
        avatar->gameObject().SetActive(true);
    }
    if (messagetext) {
        messagetext->text = text;
    }
    // Counts up before returning, so the first line is number 1 and 0 means none was shown yet.
    return ++line_;
}

void typeWriter::SetSpeaker(Speaker speaker) {
    // Indexed by the Speaker value, so the order must match the enum: Kesto 0, Tovi 1, Radio 2.
    const std::string* portraits[] = {&Kesto, &Tovi, &Telsiz};
    if (avatar) {
        avatar->sprite = *portraits[int(speaker)];
    }
    Name = NameOf(speaker);
}

void typeWriter::HideLine(int number) {
    if (number != line_) {
        return;
    }
    if (avatar) {
        avatar->gameObject().SetActive(false);
    }
    if (messagetext) {
        messagetext->text.clear();
    }
}

}  // namespace mudtruck
