/*
 * Pointer clicks and submits share one path, which runs `onClick` only while `interactable` is
 * true.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Visit(FieldVisitor& v) {
    VisitSelectable(v);
    Field(v, "onClick", onClick.calls);
}

void Button::OnPointerClick(const PointerEvent&) {
    OnSubmit();
}

void Button::OnSubmit() {
    if (interactable) {
        onClick.Invoke();
    }
}

}  // namespace platform
