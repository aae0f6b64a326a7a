#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class GameObject;
class Graphic;
class Scene;

// Turns this frame's mouse and touches (platform::Input) into pointer events on the widgets
// of the scene's display roots. Every touch is a pointer of its own, so several controls can
// be held at once; the left mouse button is a pointer while no finger touches the screen.
// The keyboard moves a focus over the widgets and presses them (KeyboardFocus).
// A display root adds one to the scene when none exists.
class EventSystem final : public Component {
    MUD_COMPONENT(EventSystem)
public:
    void Update() override;
    // The widget holding the keyboard focus, or nullptr.
    Selectable* focused() const { return focus_.focused(); }

    // The topmost raycast target under a screen point across the scene's display roots.
    static Graphic* RaycastTop(const Scene& scene, glm::vec2 point);

private:
    struct Sample {
        int id;
        glm::vec2 position;
        bool down;
        bool up;
    };
    struct Pointer {
        Ref<GameObject> press;
        Ref<GameObject> drag;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };

    static std::vector<Sample> CollectSamples();
    void ReleaseVanished(const std::vector<Sample>& samples);
    void Process(const Sample& sample);
    void Press(const Sample& sample);
    void Move(Pointer& pointer, const Sample& sample);
    void Release(const Pointer& pointer, const Sample& sample);

    static GameObject* FindReceiver(GameObject& start, PointerEventKind kind);
    static void Deliver(GameObject& target, PointerEventKind kind, const PointerEvent& event);

    std::map<int, Pointer> pointers_;
    KeyboardFocus focus_;
};

}  // namespace platform
