/*
 * Forwards a component's enabling and its routines to the scene of its object, and keeps its
 * message handlers for GameObject::SendMessage. Calls that reach the scene need gameObject_, which
 * GameObject::Attach sets.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Changed before the scene is called, so isActiveAndEnabled already reflects the new flag
    // there.
    enabled_ = enabled;
    Scene& scene = gameObject_->scene();
    if (enabled) {
        // While constructing_ is non-zero, enabling changes only the flag.
        if (scene.constructing_ == 0) {
            scene.WakeComponent(*this);
        }
    } else {
        scene.DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine, std::string name) {
    gameObject_->scene().StartRoutine(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(std::string_view name) {
    gameObject_->scene().StopRoutines(*this, name);
}

void Component::StopAllRoutines() {
    gameObject_->scene().StopAllRoutines(*this);
}

void Component::OnMessage(std::string name, std::function<void(const MessageArg&)> handler) {
    // Handlers accumulate: registering a name twice makes both run, in order.
    messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

}  // namespace platform
