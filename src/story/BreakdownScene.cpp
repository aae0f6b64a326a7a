/*
 * Plays a breakdown in steps that its callers chain: the truck is stopped, the dialogue runs as a
 * routine, and a child of the trigger carries on from there. The class keeps no state, and looks
 * the dialogue box up by name when it needs it.
 */
#include "story/BreakdownScene.h"

#include "platform/core/Transform.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void BreakdownScene::StopTruck(platform::GameObject& truck,
                               const platform::Ref<platform::GameObject>& smoke) {
    if (auto* car = truck.GetComponent<VDX_CarControllerV3>()) {
        car->KillEngine();
        // Stays off until other code sets it again, as EngineRepair does.
        car->canControl = false;
    }
    if (smoke) {
        // The copy must be a direct child of the truck, because EngineRepair searches only there
        // when it clears the smoke.
        platform::ObjectCopier::Instantiate(*smoke, truck.scene(),
                                            {.position = truck.transform().position(),
                                             .rotation = glm::quat(1, 0, 0, 0),
                                             .parent = &truck.transform()});
    }
}

typeWriter* BreakdownScene::Box(platform::Scene& scene) {
    platform::GameObject* info = scene.Find("InfoText");
    return info != nullptr ? info->GetComponent<typeWriter>() : nullptr;
}

void BreakdownScene::SetSpeaker(platform::Scene& scene, typeWriter::Speaker speaker) {
    if (typeWriter* box = Box(scene)) {
        box->SetSpeaker(speaker);
    }
}

// `lines` is only a view, so the array behind it must outlive the routine; the truck stops pass
// static arrays.
platform::Routine BreakdownScene::Say(platform::Ref<platform::GameObject> trigger,
                                      std::span<const BreakdownLine> lines) {
    co_await platform::WaitForSeconds{kFirstLineAfter};
    platform::Scene& scene = trigger->scene();
    typeWriter* box = Box(scene);
    if (box != nullptr && box->avatar) {
        box->avatar->gameObject().SetActive(true);
    }
    for (const BreakdownLine& line : lines) {
        // Looked up again each line: the box may have gone with a scene being left.
        if ((box = Box(scene)) != nullptr) {
            box->SetSpeaker(line.speaker);
            // Through the box, so a dialogue trigger's timer cannot take this line down.
            box->ShowLine(line.text);
            if (auto* label = box->gameObject().GetComponent<platform::Text>()) {
                label->text = line.text;
            }
        }
        co_await platform::WaitForSeconds{line.wait};
    }
    if ((box = Box(scene)) != nullptr && box->avatar) {
        box->avatar->gameObject().SetActive(false);
    }
    // The waits run even without a dialogue box, so the continuation comes at the same moment
    // either way.
    SwitchOnFirstChild(*trigger);
}

void BreakdownScene::SwitchOnFirstChild(platform::GameObject& trigger) {
    if (trigger.transform().childCount() > 0) {
        trigger.transform().GetChild(0).gameObject().SetActive(true);
    }
}

platform::Routine BreakdownScene::SayFor(platform::Scene& scene, typeWriter::Speaker speaker,
                                         std::string text, float seconds) {
    platform::Ref<typeWriter> box = Box(scene);
    if (!box) {
        co_return;
    }
    // Kept so that HideLine can name this line and not one shown during the wait.
    const int line = box->ShowLine(text);
    box->SetSpeaker(speaker);
    co_await platform::WaitForSeconds{seconds};
    // The box may have been destroyed during the wait, which empties the Ref.
    if (box) {
        box->HideLine(line);
    }
}

}  // namespace mudtruck
