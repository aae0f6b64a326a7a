/*
 * Turns touches, or the mouse when there are none, into Down, Drag, Up and Click calls on widgets.
 * Each frame Update lays out the root canvases, gathers one sample per pointer, releases the
 * pointers that have no sample and processes the rest. pointers_ carries a press from frame to
 * frame: Press fixes the receiving objects, Move sends drags to one of them, and Release sends Up
 * and perhaps Click to the other. Receivers are found by climbing from the topmost graphic hit
 * towards the hierarchy root.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

std::vector<PointerHandler*> HandlersOf(const GameObject& object, PointerEventKind kind) {
    std::vector<PointerHandler*> handlers;
    if (!object.activeInHierarchy() || object.IsDestroyed()) {
        return handlers;
    }
    for (const auto& component : object.components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler != nullptr && component->isActiveAndEnabled() && handler->TakesPointer(kind)) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

}  // namespace

void EventSystem::Update() {
    // One pass a frame however many event systems the scene holds.
    if (gameObject().scene().FindObjectOfType<EventSystem>() != this) {
        return;
    }
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    // Layout runs before any sample is handled, so that hit tests see this frame's rectangles.
    for (Canvas* canvas : Canvas::RootCanvases(gameObject().scene())) {
        canvas->Layout(screen);
    }
    const std::vector<Sample> samples = CollectSamples();
    ReleaseVanished(samples);
    for (const Sample& sample : samples) {
        Process(sample);
    }
    focus_.Update(gameObject().scene(), std::any_of(samples.begin(), samples.end(),
                                                    [](const Sample& s) { return s.down; }));
}

std::vector<EventSystem::Sample> EventSystem::CollectSamples() {
    std::vector<Sample> samples;
    for (const Touch& touch : Input::touches()) {
        samples.push_back(
            {touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
             touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled});
    }
    // The mouse sample is made even with no button down; Process ignores it unless it starts a
    // press or one is held. When a touch appears, the sample is missing and a held mouse press is
    // released by ReleaseVanished.
    if (samples.empty()) {
        samples.push_back({PointerEvent::kMouse, Input::mousePosition(),
                           Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
    }
    return samples;
}

// A pointer missing from this frame's input (a lost touch) lets go where it last was.
void EventSystem::ReleaseVanished(const std::vector<Sample>& samples) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        if (std::any_of(samples.begin(), samples.end(),
                        [id](const Sample& s) { return s.id == id; })) {
            ++it;
            continue;
        }
        // Copied before the erase, which would leave a reference into the map dangling, and erased
        // before Release, so that handlers run with the pointer already gone from pointers_.
        const Pointer pointer = it->second;
        it = pointers_.erase(it);
        Release(pointer, {id, pointer.lastPosition, false, true});
    }
}

Graphic* EventSystem::RaycastTop(const Scene& scene, glm::vec2 point) {
    const std::vector<Canvas*> roots = Canvas::RootCanvases(scene);
    // Both lists are in drawing order, so walking them backwards meets the graphic drawn last, the
    // one on top, first.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        const std::vector<Graphic*> graphics = (*root)->Graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if ((*graphic)->Raycast(point)) {
                return *graphic;
            }
        }
    }
    return nullptr;
}

void EventSystem::Process(const Sample& sample) {
    if (sample.down) {
        // A new press under an id that is still held ends the old one first, so its receiver gets
        // an Up before the next Down.
        if (auto held = pointers_.find(sample.id); held != pointers_.end()) {
            const Pointer pointer = held->second;
            pointers_.erase(held);
            Release(pointer, sample);
        }
        Press(sample);
    } else if (auto held = pointers_.find(sample.id); held != pointers_.end()) {
        // Also runs in the frame the pointer comes up, so the last stretch of movement arrives as
        // a Drag before the Up.
        Move(held->second, sample);
    }
    // Not an else branch: a sample can be both down and up when a click fits into one frame, and
    // it is then pressed and released here.
    if (sample.up) {
        if (auto held = pointers_.find(sample.id); held != pointers_.end()) {
            const Pointer pointer = held->second;
            pointers_.erase(held);
            Release(pointer, sample);
        }
    }
}

void EventSystem::Press(const Sample& sample) {
    Pointer pointer;
    pointer.pressPosition = pointer.lastPosition = sample.position;
    const PointerEvent event{sample.id, sample.position, {0.0f, 0.0f}, sample.position};
    if (Graphic* hit = RaycastTop(gameObject().scene(), sample.position)) {
        GameObject& over = hit->gameObject();
        GameObject* down = FindReceiver(over, PointerEventKind::Down);
        // An object that takes Click but not Down still has to be remembered, or Release would
        // have nothing to click.
        pointer.press = down != nullptr ? down : FindReceiver(over, PointerEventKind::Click);
        pointer.drag = FindReceiver(over, PointerEventKind::Drag);
        if (down != nullptr) {
            Deliver(*down, PointerEventKind::Down, event);
        }
    }
    // Stored even when nothing was hit. The empty references make Move and Release do nothing, so
    // a pointer pressed beside the widgets does not start a drag by sliding onto one.
    pointers_[sample.id] = pointer;
}

void EventSystem::Move(Pointer& pointer, const Sample& sample) {
    const glm::vec2 delta = sample.position - pointer.lastPosition;
    pointer.lastPosition = sample.position;
    GameObject* drag = pointer.drag.get();
    if (drag != nullptr && (delta.x != 0.0f || delta.y != 0.0f)) {
        Deliver(*drag, PointerEventKind::Drag,
                {sample.id, sample.position, delta, pointer.pressPosition});
    }
}

void EventSystem::Release(const Pointer& pointer, const Sample& sample) {
    GameObject* press = pointer.press.get();
    if (press == nullptr) {
        return;
    }
    // The delta is zero after Move or Press has stored this position; it can differ only when a
    // new press replaces a held one.
    const PointerEvent event{sample.id, sample.position, sample.position - pointer.lastPosition,
                             pointer.pressPosition};
    // Up goes to the pressed object wherever the pointer is now. Click follows only if the release
    // point leads to that same object, so sliding off a button before letting go cancels it.
    Deliver(*press, PointerEventKind::Up, event);
    Graphic* hit = RaycastTop(gameObject().scene(), sample.position);
    if (hit != nullptr && FindReceiver(hit->gameObject(), PointerEventKind::Click) == press) {
        Deliver(*press, PointerEventKind::Click, event);
    }
}

GameObject* EventSystem::FindReceiver(GameObject& start, PointerEventKind kind) {
    // Each kind climbs on its own: a Dropdown refuses Drag, so a drag begun on it goes to an
    // ancestor that takes Drag, while the press stays with the Dropdown.
    for (Transform* node = &start.transform(); node != nullptr; node = node->parent()) {
        if (!HandlersOf(node->gameObject(), kind).empty()) {
            return &node->gameObject();
        }
    }
    return nullptr;
}

void EventSystem::Deliver(GameObject& target, PointerEventKind kind, const PointerEvent& event) {
    // The handlers are gathered before the first one runs, so a handler that adds a component to
    // the target does not disturb this loop.
    for (PointerHandler* handler : HandlersOf(target, kind)) {
        switch (kind) {
            case PointerEventKind::Down:
                handler->OnPointerDown(event);
                break;
            case PointerEventKind::Up:
                handler->OnPointerUp(event);
                break;
            case PointerEventKind::Click:
                handler->OnPointerClick(event);
                break;
            case PointerEventKind::Drag:
                handler->OnDrag(event);
                break;
        }
    }
}

}  // namespace platform
