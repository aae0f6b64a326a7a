/*
 * Turns a held pointer into an analogue value, frame by frame, from the EventTrigger on the same
 * object.
 */
#include "vdx/VDX_UIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

void VDX_UIController::Visit(platform::FieldVisitor& v) {
    FIELDS(v, sensitivity, gravity);
}

void VDX_UIController::Awake() {
    trigger_ = gameObject().GetComponent<platform::EventTrigger>();
    if (!trigger_) {
        trigger_ = gameObject().AddComponent<platform::EventTrigger>();
    }
}

void VDX_UIController::Update() {
    pressing_ = trigger_ && trigger_->pressed();
    const float rate = pressing_ ? sensitivity : gravity;
    // At the default rate of 5 the full way takes 0.2 s, and MoveTowards stops at the target.
    input_ =
        platform::MoveTowards(input_, pressing_ ? 1.0f : 0.0f, rate * platform::Time::deltaTime());
}

void VDX_UIController::OnDisable() {
    // Hiding a held button must not leave its last value behind for when it is shown again.
    input_ = 0.0f;
    pressing_ = false;
}

}  // namespace mudtruck
