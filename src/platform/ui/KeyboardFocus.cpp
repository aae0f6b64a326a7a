/*
 * Moves a focus among widgets by keyboard and submits the focused one. Update takes at most one
 * action a call: a pointer press wins over Tab, and Tab over Return. Step and Submit each gather
 * the reachable widgets afresh, since widgets may have been hidden, disabled or covered in the
 * meantime. Changes of focus go through MoveTo, which keeps the widgets' own focus state in step
 * with `focused_`.
 */
#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Widgets whose middles lie within this many pixels of height share a row.
constexpr float kRowHeight = 24.0f;

glm::vec2 Middle(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// The widget is what the pointer would hit at its middle: shown and not covered.
bool Uncovered(const Scene& scene, const Selectable& widget, glm::vec2 middle) {
    const Graphic* top = EventSystem::RaycastTop(scene, middle);
    // The topmost graphic may belong to a child, such as a label on a button, which still counts
    // as the widget itself.
    return top != nullptr && (&top->gameObject() == &widget.gameObject() ||
                              top->transform().IsChildOf(widget.transform()));
}

}  // namespace

std::vector<Selectable*> KeyboardFocus::Reachable(const Scene& scene) {
    struct Place {
        Selectable* widget;
        float row;
        float x;
    };
    std::vector<Place> places;
    for (Selectable* widget : scene.FindObjectsOfType<Selectable>()) {
        const auto* rect = widget->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr || !widget->isActiveAndEnabled() || !widget->interactable) {
            continue;
        }
        const glm::vec2 middle = Middle(*rect);
        if (Uncovered(scene, *widget, middle)) {
            // y grows upwards, so negating it gives higher widgets smaller rows. Heights 600 and
            // 590 both round to row -25, while 580 gives -24 and comes later.
            places.push_back({widget, std::round(-middle.y / kRowHeight), middle.x});
        }
    }
    // Comparing whole row numbers keeps the order consistent, which a "closer than" test between
    // pairs would not. Widgets with equal row and x stay in the order they were found.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.row != b.row ? a.row < b.row : a.x < b.x;
    });
    std::vector<Selectable*> widgets;
    for (const Place& place : places) {
        widgets.push_back(place.widget);
    }
    return widgets;
}

void KeyboardFocus::Update(const Scene& scene, bool pointerPressed) {
    if (pointerPressed) {
        MoveTo(nullptr);
    } else if (Input::GetKeyDown("tab")) {
        Step(scene, Input::GetKey("left shift") || Input::GetKey("right shift"));
    } else if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) {
        Submit(scene);
    }
}

void KeyboardFocus::Step(const Scene& scene, bool back) {
    const std::vector<Selectable*> widgets = Reachable(scene);
    if (widgets.empty()) {
        MoveTo(nullptr);
        return;
    }
    const auto at = std::find(widgets.begin(), widgets.end(), focused_.get());
    // Used when nothing is focused or the focused widget is no longer reachable: Tab starts at the
    // first widget, Shift+Tab at the last.
    size_t next = back ? widgets.size() - 1 : 0;
    if (at != widgets.end()) {
        const size_t index = size_t(at - widgets.begin());
        // Going back adds size - 1, because subtracting 1 from an unsigned 0 would wrap. Of four
        // widgets, index 0 steps back to 3, and 3 steps forward to 0.
        next = (index + (back ? widgets.size() - 1 : 1)) % widgets.size();
    }
    MoveTo(widgets[next]);
}

void KeyboardFocus::Submit(const Scene& scene) {
    Selectable* current = focused_.get();
    if (current == nullptr) {
        return;
    }
    const std::vector<Selectable*> widgets = Reachable(scene);
    if (std::find(widgets.begin(), widgets.end(), current) != widgets.end()) {
        current->OnSubmit();
    } else {
        MoveTo(nullptr);
    }
}

void KeyboardFocus::MoveTo(Selectable* next) {
    // The old widget is told first, and not at all when the focus stays on it.
    if (Selectable* current = focused_.get(); current != nullptr && current != next) {
        current->SetFocused(false);
    }
    focused_ = next;
    if (next != nullptr) {
        next->SetFocused(true);
    }
}

}  // namespace platform
