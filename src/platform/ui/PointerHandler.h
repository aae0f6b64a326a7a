#pragma once

#include "platform/ui/PointerEvent.h"

namespace platform {

enum class PointerEventKind { Down, Up, Click, Drag };

// Components that take pointer events. The event system looks for a receiver from the
// widget under the pointer up through its parents; every component on the first object
// that takes the kind of event gets it.
//   Down: the pointer went down over the object.
//   Up: the pointer that went down on the object was released (anywhere).
//   Click: it was released over the same object.
//   Drag: it moved while held; the object that takes drags is chosen when it goes down.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool TakesPointer(PointerEventKind kind) const = 0;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace platform
