/*
 * Counts the pointers held on the area and runs the listeners for presses and releases.
 */
#include "platform/ui/EventTrigger.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace platform {

void EventTrigger::Visit(FieldVisitor& v) {
    Field(v, "pointerDown", pointerDown.calls);
    Field(v, "pointerUp", pointerUp.calls);
    Field(v, "pointerClick", pointerClick.calls);
    Field(v, "drag", drag.calls);
}

void EventTrigger::OnPointerDown(const PointerEvent& event) {
    // Counted first, so pressed() is already true inside the listeners.
    ++pressCount_;
    pointerDown.Invoke(event);
}

void EventTrigger::OnPointerUp(const PointerEvent& event) {
    // OnDisable may have zeroed the count during a press, so a late Up must not take it below
    // zero.
    pressCount_ = std::max(pressCount_ - 1, 0);
    pointerUp.Invoke(event);
}

}  // namespace platform
