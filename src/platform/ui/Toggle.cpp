/*
 * Sends clicks, submits and code changes of the on/off value through one setter, so the graphic
 * already matches when the bound calls and listeners run.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::Visit(FieldVisitor& v) {
    VisitSelectable(v);
    FIELDS(v, graphic);
    Field(v, "isOn", isOn_);
    Field(v, "onValueChanged", onValueChanged.calls);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

// Refreshes the graphic even when the value stays the same, which SetIsOn skips.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (interactable) {
        SetIsOn(!isOn_);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.get()) {
        mark->SetEnabled(isOn_);
    }
}

}  // namespace platform
