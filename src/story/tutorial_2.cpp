/*
 * Leads the player through the winch controls by locking, pulsing and pointing. Start locks the
 * button and slider, and the truck's entry unlocks them and sets `once`. From then on Update reads
 * the hook and the search each frame to decide between pulsing the button, showing the pointer and
 * finishing. Finish stores the progress and destroys this object.
 */
#include "story/tutorial_2.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "stage/StoredKeys.h"
#include "story/TutorialPointer.h"
#include "truck/buttondikkat.h"
#include "winch/Hooker.h"
#include "winch/TreeHookFinder.h"

namespace mudtruck {

namespace {

constexpr int32_t kWinchPack = 2;  // the pack whose progress the tutorial opens

}  // namespace

void tutorial_2::Visit(platform::FieldVisitor& v) {
    FIELDS(v, wrenchb, wrenchs, hook, searcher, HookObj, objStart, objTarget, hookShow);
}

void tutorial_2::Start() {
    Lock(true);
}

void tutorial_2::Lock(bool locked) {
    if (wrenchb) {
        wrenchb->interactable = !locked;
    }
    if (wrenchs) {
        wrenchs->interactable = !locked;
    }
}

bool tutorial_2::Connected() const {
    return hook && hook->Connected;
}

bool tutorial_2::Searching() const {
    return searcher && searcher->Searching;
}

void tutorial_2::OnTriggerEnter(platform::Collider& other) {
    if (once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    once = true;
    if (hookShow) {
        hookShow->SetActive(true);
    }
    Lock(false);
}

// Without a winch button none of the steps below run, including the finish.
void tutorial_2::Update() {
    if (!wrenchb) {
        return;
    }
    platform::GameObject& button = wrenchb->gameObject();
    if (once && !Connected() && !Searching()) {
        // This branch runs each frame while the player has yet to act, so the check keeps a single
        // pulse on the button.
        if (button.GetComponent<buttondikkat>() == nullptr) {
            button.AddComponent<buttondikkat>();
        }
        // Leaving here holds back the pointer and the finish while the button pulses.
        return;
    }
    if (auto* pulse = button.GetComponent<buttondikkat>()) {
        gameObject().scene().Destroy(*pulse);
        // Set back to 1 so the button does not keep the size it had when the pulse was removed.
        button.transform().SetLocalScale(glm::vec3(1.0f));
        if (hookShow) {
            hookShow->SetActive(false);
        }
    }
    // `hooker` is filled by the first successful Make, so later frames do not add more pointers.
    if (Connected() && !hooker) {
        hooker = TutorialPointer::Make(HookObj, objStart, objTarget, kSliderPointerScale,
                                       TutorialPointer::ScaleWhen::AfterMove);
    }
    // An exact comparison: a slider at 0.99 does not end the tutorial.
    if (wrenchs && wrenchs->value() == kFullPower) {
        Finish();
    }
}

void tutorial_2::Finish() {
    platform::Scene& scene = gameObject().scene();
    if (platform::GameObject* gas = scene.Find("Gas")) {
        // The gear tutorial adds the same component to "Gas", so it may already be there.
        if (gas->GetComponent<buttondikkat>() == nullptr) {
            gas->AddComponent<buttondikkat>();
        }
    }
    // Completing the tutorial again must not take back progress made since.
    if (!Stored::Has(keys::Level, kWinchPack)) {
        // A pack with nothing stored gets level 0; one already at level 3 keeps its 3.
        Stored::Set(keys::Level, kWinchPack, 0);
    }
    if (hooker) {
        scene.Destroy(*hooker);
    }
    // Comes last, because this component goes with the object.
    scene.Destroy(gameObject());
}

}  // namespace mudtruck
