/*
 * Holds a node's components and searches them by type, on the node alone, down through its
 * children or up through its parents. Both AddComponent forms end in Attach, which takes
 * ownership, links the component to its object and tells the scene. The searches use As for the
 * type test and skip destroyed components, but pay no heed to whether a component is enabled. Only
 * the searches through the tree look at activity, passing over inactive objects unless
 * includeInactive is set.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
class Transform;

// A named node of a scene: a transform plus components. Objects are created through a
// Scene (or Instantiate) and freed by the scene at the end of the frame they are destroyed in.
class GameObject : public Object {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        // The constructor of T runs before Attach links the component, so it must not use
        // gameObject() or transform().
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, because Attach empties the pointer and returns only a Component&.
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component) {
        return Attach(std::move(component));
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = As<T>(component.get()); match && !component->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = As<T>(component.get()); match && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Unlike the GetComponent family, this also shows components already marked destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler registered under `message` by this object's components.
    // Returns whether any handler received it.
    bool SendMessage(std::string_view message, const MessageArg& arg = {});

private:
    friend class Scene;
    friend class Transform;

    // A final class is matched by its exact type, cheaper than dynamic_cast's walk of the class
    // hierarchy (asked for every frame by the display's widgets).
    template <class T>
    static T* As(Component* component) {
        // Needs a non-null component, as typeid on a null pointer throws. T may also be an
        // interface that does not derive from Component; static_cast could not reach it, so those
        // types take the dynamic_cast branch.
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    std::vector<GameObject*> ChildObjects() const;

    // Not owned; the constructor takes it by reference, so it starts non-null.
    Scene* scene_;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    // The object's own switch, set by SetActive; activeInHierarchy_ is the flag that searches and
    // SendMessage go by.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    // Points at a component owned by components_. It must start null, since Attach uses that to
    // recognise the first transform.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Depth first: the object itself, then the whole subtree of the first child before the second
// child is looked at. Without includeInactive, an inactive object ends the search of everything
// below it.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (GameObject* child : ChildObjects()) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

// Gathers in the same order as GetComponentInChildren, parents before children. Each level returns
// its own vector, which is appended to the caller's.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    found = GetComponents<T>();
    for (GameObject* child : ChildObjects()) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The climb starts at this object, so its own component wins over a parent's.
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* node = transform_; node != nullptr; node = node->parent()) {
        const GameObject& object = node->gameObject();
        if (!includeInactive && !object.activeInHierarchy()) {
            // An inactive object is passed over without ending the climb, so an active ancestor
            // above it can still answer.
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace platform
