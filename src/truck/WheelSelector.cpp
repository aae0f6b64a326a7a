/*
 * Applies the slider's drive mode to the player's truck and shows it on a label. Start counts the
 * truck's wheels and then runs WheelPick once, so truck and label agree with the slider before any
 * input; after that the "WheelPick" message runs the same path. The truck is looked up by tag on
 * each pick, and a missing truck, slider or driver only skips its own step.
 */
#include "truck/WheelSelector.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/LeverClicks.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/dikkatGecici.h"
#include "winch/IKControl.h"

namespace mudtruck {

namespace {

VDX_CarControllerV3* Truck(const platform::Scene& scene) {
    platform::GameObject* truck = scene.FindWithTag("Player");
    return truck != nullptr ? truck->GetComponent<VDX_CarControllerV3>() : nullptr;
}

}  // namespace

void WheelSelector::Visit(platform::FieldVisitor& v) {
    FIELDS(v, mys, ckct, Tutorial);
}

void WheelSelector::Awake() {
    clicksounds = LeverClicks::Make();
    OnMessage("WheelPick", [this](const platform::MessageArg&) { WheelPick(); });
}

void WheelSelector::Start() {
    if (VDX_CarControllerV3* car = Truck(gameObject().scene())) {
        // Four standard wheels plus the extra rear ones: two extra colliders give 6, hence the
        // label "6x6" or "2x6". Must be set before WheelPick below, which builds the label from
        // it.
        tc = 4 + int(car->ExtraRearWheelsCollider.size());
    }
    WheelPick();
}

void WheelSelector::WheelPick() {
    LeverClicks::PlayOne(gameObject(), clicksounds);
    VDX_CarControllerV3* car = Truck(gameObject().scene());
    if (car != nullptr && mys) {
        car->ChangeWheel(int(std::floor(mys->value())));
    }
    if (IKControl* driver = IKControl::OfDriver(gameObject().scene())) {
        driver->ChangeGear();
    }
    ChangeCekerText();
    if (Tutorial) {
        if (platform::GameObject* hint = gameObject().scene().Find("tutotorqanlat")) {
            hint->SetActive(false);
        }
        Tutorial = false;
    }
}

void WheelSelector::ChangeCekerText() {
    if (!ckct) {
        return;
    }
    platform::GameObject& label = ckct->gameObject();
    if (auto* pulse = label.GetComponent<dikkatGecici>()) {
        // The running pulse already holds the label's rest size, so only its time is extended; a
        // second pulse added mid-swing would take the swollen size as its rest size.
        pulse->timer = kRepeatPulseSeconds;
    } else {
        label.AddComponent<dikkatGecici>();
    }
    const std::string wheels = std::to_string(tc);
    const bool fourWheelDrive = mys && mys->value() != 0.0f;
    ckct->text = fourWheelDrive ? wheels + "x" + wheels : "2x" + wheels;
    ckct->color = fourWheelDrive ? glm::vec4(1.0f, 0.0f, 0.0f, kLabelAlpha)
                                 : glm::vec4(0.0f, 1.0f, 0.0f, kLabelAlpha);
}

}  // namespace mudtruck
