#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

// Runs `onClick` when a pointer goes down and comes up over it while it is interactable.
class Button final : public Selectable {
    MUD_COMPONENT(Button)
public:
    WidgetEvent<> onClick;

    void Visit(FieldVisitor& v) override;
    bool TakesPointer(PointerEventKind kind) const override {
        return kind != PointerEventKind::Drag;
    }
    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
};

}  // namespace platform
