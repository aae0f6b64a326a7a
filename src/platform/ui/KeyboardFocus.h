#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Scene;

// Lets the keyboard work the widgets: Tab moves a focus to the next widget on screen (Shift+Tab
// to the one before), Return does what a click would do on it. Widgets are taken in reading
// order, rows from the top and then left to right, and only where nothing covers their middle,
// so a panel in front keeps the focus among its own widgets. Driving keys are left alone, and a
// pointer press drops the focus.
class KeyboardFocus {
public:
    void Update(const Scene& scene, bool pointerPressed);
    Selectable* focused() const { return focused_.get(); }

private:
    static std::vector<Selectable*> Reachable(const Scene& scene);
    // The next focus in reading order, or the one before with `back`.
    void Step(const Scene& scene, bool back);
    // Return: the focused widget acts if it can still be reached, else the focus goes.
    void Submit(const Scene& scene);
    void MoveTo(Selectable* next);

    Ref<Selectable> focused_;
};

}  // namespace platform
