#include "truck/GearScript.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/LeverClicks.h"
#include "truck/VDX_CarControllerV3.h"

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
    ChangeGear();
}

void GearScript::ChangeGear() {
    LeverClicks::PlayOne(gameObject(), GearSounds);
    if (myCar && GearSlider) {
        myCar->GearKnob(int(std::floor(GearSlider->value())));
    }
}

}  // namespace mudtruck
