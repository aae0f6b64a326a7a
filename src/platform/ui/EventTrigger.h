#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

// A pointer area: runs its events when pointers go down on it, come up, click and drag,
// for on-screen pedals, drag areas and the like. It takes every kind of pointer event, so
// they do not pass on to the objects above it.
class EventTrigger final : public Component, public PointerHandler {
    MUD_COMPONENT(EventTrigger)
public:
    WidgetEvent<const PointerEvent&> pointerDown;
    WidgetEvent<const PointerEvent&> pointerUp;
    WidgetEvent<const PointerEvent&> pointerClick;
    WidgetEvent<const PointerEvent&> drag;

    void Visit(FieldVisitor& v) override;
    void OnDisable() override { pressCount_ = 0; }

    // Held down by at least one pointer.
    bool pressed() const { return pressCount_ > 0; }

    bool TakesPointer(PointerEventKind) const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override { pointerClick.Invoke(event); }
    void OnDrag(const PointerEvent& event) override { drag.Invoke(event); }

private:
    int pressCount_ = 0;
};

}  // namespace platform
