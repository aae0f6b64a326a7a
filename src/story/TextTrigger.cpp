/*
 * Turns the truck's first entry into a trigger volume into one timed line of dialogue. Entry finds
 * the box, writes the line, sets the speaker and starts a routine that later takes the line down
 * by its number. The flag `once` is never cleared, so a trigger is spent for as long as it exists.
 */
#include "story/TextTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "story/typeWriter.h"

namespace mudtruck {

void TextTrigger::Visit(platform::FieldVisitor& v) {
    FIELDS(v, s, Kesto, Tovi);
}

// The volume is only drawn while the stage is being laid out.
void TextTrigger::Awake() {
    if (auto* renderer = gameObject().GetComponent<platform::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
}

void TextTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || once) {
        return;
    }
    typeWriter* box = Box();
    // A trigger that finds no box is spent as well, so the error is logged once and not at each
    // entry.
    if (box == nullptr) {
        once = true;
        return;
    }
    const int line = box->ShowLine(s);
    platform::Log::Info("Collidewithchat");
    box->SetSpeaker(typeWriter::SpeakerOf(Kesto, Tovi));
    once = true;
    // The timer takes down only this trigger's own line: a later line keeps its full time.
    StartRoutine(HideAfter(box, line), "HideAfter");
}

typeWriter* TextTrigger::Box() const {
    // The shared box comes first; the search by name only runs when no living box has registered
    // itself.
    if (typeWriter* box = typeWriter::_instance.get()) {
        return box;
    }
    platform::GameObject* info = gameObject().scene().Find("InfoText");
    typeWriter* box = info != nullptr ? info->GetComponent<typeWriter>() : nullptr;
    if (box == nullptr) {
        platform::Log::Error("dialogue trigger '" + gameObject().name() +
                             "': no dialogue box 'InfoText' to show its line in");
    }
    return box;
}

platform::Routine TextTrigger::HideAfter(platform::Ref<typeWriter> box, int line) {
    co_await platform::WaitForSeconds{kShownFor};
    // The stage and its box may be gone after the wait, so the reference is tested again before
    // use.
    if (box) {
        box->HideLine(line);
    }
}

}  // namespace mudtruck
