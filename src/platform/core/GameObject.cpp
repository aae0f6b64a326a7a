/*
 * Builds a node around its transform, hands activity changes and new components to the scene, and
 * delivers messages to the handlers its components registered.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    Attach(std::make_unique<Transform>());
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Only the object's own flag changes here; activeInHierarchy_ is not touched before the scene
    // is told.
    activeSelf_ = active;
    scene_->OnParentChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    // The constructor attaches a Transform first, so transform_ is set before other components
    // arrive and later ones never replace it.
    if (transform_ == nullptr) {
        transform_ = dynamic_cast<Transform*>(&added);
    }
    // Ownership is taken before the scene is notified, so the scene finds the component already in
    // components_ and linked to this object.
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(added);
    return added;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> children;
    children.reserve(transform_->childCount());
    for (Transform* child : transform_->children()) {
        if (!child->gameObject().IsDestroyed()) {
            children.push_back(&child->gameObject());
        }
    }
    return children;
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    bool received = false;
    if (destroyed_ || !activeInHierarchy_) {
        return false;
    }
    // Indexes, not iterators: a handler may add components or handlers and reallocate these
    // vectors. Sizes are read again each pass, so additions are reached too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.IsDestroyed()) {
            continue;
        }
        for (size_t h = 0; h < component.messageHandlers_.size(); ++h) {
            if (component.messageHandlers_[h].first == message) {
                // Copied so the function being run survives its vector growing during the call.
                auto handler = component.messageHandlers_[h].second;
                handler(arg);
                received = true;
            }
        }
    }
    return received;
}

}  // namespace platform
