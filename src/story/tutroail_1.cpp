/*
 * Runs two separate steps of the driving tutorial. Start locks the selector and puts a pointer on
 * the gear lever; Update waits for drive, removes that pointer and makes the throttle pulse. The
 * truck's entry into the trigger unlocks the selector and shows a second pointer, whether or not
 * the gear step is done.
 */
#include "story/tutroail_1.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "story/TutorialPointer.h"
#include "truck/WheelSelector.h"
#include "truck/buttondikkat.h"

namespace mudtruck {

void tutroail_1::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Gear, ceker, Handlegear, HandleTorq, GearStartPos, GearEndPos, torqtutostart,
           torqtutotarget);
}

void tutroail_1::Start() {
    if (ceker) {
        ceker->interactable = false;
    }
    gho = TutorialPointer::Make(Handlegear, GearStartPos, GearEndPos, kGearPointerScale,
                                TutorialPointer::ScaleWhen::BeforeMove);
}

void tutroail_1::Update() {
    // `gho` also marks the gear step as open: once it is empty, moving the lever out of drive and
    // back does nothing more.
    if (!Gear || Gear->value() != kDrive || !gho) {
        return;
    }
    gameObject().scene().Destroy(*gho);
    gho = nullptr;
    if (platform::GameObject* gas = gameObject().scene().Find("Gas")) {
        // The winch tutorial can put the same pulse on "Gas", so it is added only when absent.
        if (gas->GetComponent<buttondikkat>() == nullptr) {
            gas->AddComponent<buttondikkat>();
        }
    }
}

void tutroail_1::OnTriggerEnter(platform::Collider& other) {
    if (once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    once = true;
    if (platform::GameObject* shift = gameObject().scene().Find("TorqShift")) {
        if (auto* selector = shift->GetComponent<WheelSelector>()) {
            selector->Tutorial = true;
        }
    }
    // Undoes the lock from Start; until this entry the selector cannot be used.
    if (ceker) {
        ceker->interactable = true;
    }
    TutorialPointer::Make(HandleTorq, torqtutostart, torqtutotarget, kTorqPointerScale,
                          TutorialPointer::ScaleWhen::BeforeMove);
}

}  // namespace mudtruck
