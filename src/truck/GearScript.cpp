/*
 * Passes the slider's position to the truck and tells the driver about it, with a click. Awake
 * fills the clicks and binds the message before Start makes the first change itself, so the truck
 * matches the slider from the beginning.
 */
#include "truck/GearScript.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/LeverClicks.h"
#include "truck/VDX_CarControllerV3.h"
#include "winch/IKControl.h"

namespace mudtruck {

void GearScript::Visit(platform::FieldVisitor& v) {
    FIELDS(v, GearSlider);
}

void GearScript::Awake() {
    GearSounds = LeverClicks::Make();
    OnMessage("ChangeGear", [this](const platform::MessageArg&) { ChangeGear(); });
}

void GearScript::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        myCar = truck->GetComponent<VDX_CarControllerV3>();
    }
    Driver = IKControl::OfDriver(gameObject().scene());
    ChangeGear();
}

void GearScript::ChangeGear() {
    LeverClicks::PlayOne(gameObject(), GearSounds);
    if (myCar && GearSlider) {
        // Rounds down, so 2.9 still counts as 2 until the slider reaches the next whole value.
        myCar->GearKnob(int(std::floor(GearSlider->value())));
    }
    // Taken again when missing: a driver hidden at set-up may be shown by now.
    if (IKControl* driver = IKControl::OfDriver(gameObject().scene())) {
        Driver = driver;
        Driver->ChangeGear();
    }
}

}  // namespace mudtruck
