#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

// An on/off switch: a click flips `isOn` while interactable. `graphic` (the check mark) is
// shown only while on. Setting the value from code runs `onValueChanged` when it changes.
class Toggle final : public Selectable {
    MUD_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    WidgetEvent<bool> onValueChanged;

    void Visit(FieldVisitor& v) override;
    void Awake() override { ShowGraphic(); }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    bool TakesPointer(PointerEventKind kind) const override {
        return kind != PointerEventKind::Drag;
    }
    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
};

}  // namespace platform
