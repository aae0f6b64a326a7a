#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace platform {

// The objects of one loaded scene and the dispatch of their components.
//
// Per frame the engine calls, in this order: RunStarts, (FixedUpdate + physics) × steps,
// Update, ResumeRoutines, LateUpdate, the animators' inverse-kinematics pass (Animator),
// draw, FlushDestroyed.
// Each pass reaches the components that existed when it began; components added during a
// pass start on the next frame. Destroyed components get no further calls from the moment
// they are destroyed and are freed by FlushDestroyed.
//
// A dormant scene (templates) never wakes its components.
class Scene {
public:
    explicit Scene(std::string name = "Untitled", int buildIndex = -1, bool dormant = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool dormant() const { return dormant_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Queries see active, not destroyed objects, in creation order.
    // `Find` takes a name or a "root/child" path. A type query's answer is kept until a
    // component of that type comes, goes or changes activity, so asking every frame costs a
    // copy, and mud clumps or sprays made meanwhile do not make the display look again.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size(); }
    // Changes whenever an object or component comes or goes, an object's activity changes or
    // an object moves to another parent: what caches of the hierarchy (display layouts) watch.
    uint64_t structureRevision() const { return revision_; }

    // While a construction is open, new components are not woken; EndConstruction wakes
    // the active parts of the given roots. Loader and copier build whole hierarchies this way.
    void BeginConstruction() { ++constructing_; }
    void EndConstruction(const std::vector<GameObject*>& roots);

    void RunStarts();
    void FixedUpdate();
    void Update();
    void ResumeRoutines();
    void LateUpdate();
    void FlushDestroyed();

    // Calls `hook` on the live components of `object` (trigger, collision and draw events).
    template <class F>
    void Deliver(GameObject& object, F&& hook);

    void StartRoutine(Component& owner, Routine routine, std::string name);
    void StopRoutines(const Component& owner, std::string_view name);
    void StopAllRoutines(const Component& owner);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // The components of one type found by the last scan, as T*, while `fresh`; `answers` tells
    // whether a component is of the type, so a change elsewhere leaves the scan standing.
    struct TypeQuery {
        bool fresh = false;
        bool (*answers)(const Component&) = nullptr;
        std::vector<void*> found;
    };

    struct RoutineEntry {
        ObjectId owner;
        std::string name;
        Routine::Handle handle;
        bool stopped = false;
    };

    void Changed() { ++revision_; }
    // `component` (or every component of `object`) came, goes or changed activity.
    void Changed(const Component& component);
    void Changed(const GameObject& object);
    template <class T>
    const std::vector<void*>& QueryType() const;
    void OnComponentAdded(Component& component);
    void OnParentChanged(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive);
    void Wake(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void MarkDestroyed(GameObject& object);
    void RunDestroyCallbacks(GameObject& object);
    void RunDestroyCallbacks(Component& component);
    void StopRoutinesOf(const GameObject& object);
    bool RoutineOwnerAlive(const RoutineEntry& entry) const;
    void ResumeRoutine(size_t index);
    void ReleaseStoppedRoutines();
    template <class F>
    void ForEachLive(const std::vector<Component*>& list, F&& hook);

    std::string name_;
    int buildIndex_;
    bool dormant_;
    int constructing_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;
    // The behaviours that have each per-frame hook, in the same order (Component::hooks).
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<RoutineEntry> routines_;
    size_t runningRoutine_ = SIZE_MAX;
    uint64_t revision_ = 1;
    mutable std::unordered_map<std::type_index, TypeQuery> queries_;
};

template <class T>
const std::vector<void*>& Scene::QueryType() const {
    TypeQuery& query = queries_[std::type_index(typeid(T))];
    if (!query.fresh) {
        query.answers = [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        };
        query.found.clear();
        for (const auto& object : objects_) {
            if (object->activeInHierarchy() && !object->IsDestroyed()) {
                for (T* component : object->GetComponents<T>()) {
                    query.found.push_back(component);
                }
            }
        }
        query.fresh = true;
    }
    return query.found;
}

template <class T>
T* Scene::FindObjectOfType() const {
    const std::vector<void*>& found = QueryType<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    const std::vector<void*>& found = QueryType<T>();
    std::vector<T*> typed(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        typed[i] = static_cast<T*>(found[i]);
    }
    return typed;
}

template <class F>
void Scene::Deliver(GameObject& object, F&& hook) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    const auto& components = object.components();
    for (size_t i = 0, n = components.size(); i < n; ++i) {
        Component& component = *components[i];
        if (component.enableCalled_ && !component.destroyed_) {
            hook(component);
        }
    }
}

template <class F>
void Scene::ForEachLive(const std::vector<Component*>& list, F&& hook) {
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* component = list[i];
        if (component->started_ && component->enableCalled_ && !component->destroyed_) {
            hook(*component);
        }
    }
}

}  // namespace platform
