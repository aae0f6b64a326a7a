/*
 * Owns a scene's objects and takes their components through waking, starting, updating and
 * destruction. Components wake when added, or together once EndConstruction brings the
 * construction count to zero; enabling one queues its Start for RunStarts. Destroy only marks and
 * queues, and FlushDestroyed later runs the callbacks and frees the memory. Routines are coroutine
 * handles in one list, tied to their owner by id. Callbacks may add objects, components or
 * routines in the middle of a pass, so loops that call them go by index rather than by iterator.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex, bool dormant)
    : name_(std::move(name)), buildIndex_(buildIndex), dormant_(dormant) {
    // A dormant scene starts with a count of one that EndConstruction does not let go lower, so
    // nothing in it wakes.
    if (dormant_) {
        constructing_ = 1;
    }
}

Scene::~Scene() {
    // Everything is marked before the first callback runs, so an OnDestroy sees the whole scene as
    // destroyed, whatever the order.
    for (const auto& object : objects_) {
        MarkDestroyed(*object);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        // A child is reached through its parent and again through objects_. The second time its
        // flags are already cleared, so no callback repeats.
        RunDestroyCallbacks(*objects_[i]);
    }
    for (auto& entry : routines_) {
        // Destroying a frame runs the destructors of the routine's locals, which may still refer
        // to components, so this comes before the objects are freed.
        entry.handle.destroy();
    }
    routines_.clear();
    behaviours_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    Changed();
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // Objects sit behind unique pointers, so this reference survives a later growth of objects_.
    GameObject& object = *objects_.back();
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    MarkDestroyed(object);
    // Only the top object is queued, although its children are marked too; the flush reaches them
    // through the transform. The id is stored because the object might be gone by then.
    destroyQueue_.push_back(object.id());
}

void Scene::Destroy(Component& component) {
    // Code throughout the scene reaches parents and children through the transform, so an object
    // must keep it for life.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("cannot destroy the transform of '" + component.gameObject().name() +
                   "'; destroy the object instead");
        return;
    }
    if (component.destroyed_) {
        return;
    }
    component.destroyed_ = true;
    Changed(component);
    destroyQueue_.push_back(component.id());
}

void Scene::Changed(const Component& component) {
    Changed();
    for (auto& [type, query] : queries_) {
        // Only cached queries that this component could belong to go stale; the others keep their
        // results.
        if (query.fresh && query.answers(component)) {
            query.fresh = false;
        }
    }
}

void Scene::Changed(const GameObject& object) {
    Changed();
    for (const auto& component : object.components_) {
        Changed(*component);
    }
}

// Flags the whole subtree at once without any callback, so searches skip it while its memory is
// still valid.
void Scene::MarkDestroyed(GameObject& object) {
    Changed(object);
    object.destroyed_ = true;
    for (const auto& component : object.components_) {
        component->destroyed_ = true;
    }
    for (Transform* child : object.transform().children()) {
        MarkDestroyed(child->gameObject());
    }
}

// A plain name matches at any depth, and the first active object wins. With "Truck/Wheel" only
// roots named Truck are considered, and "Wheel" is looked up below each in turn until an active
// one is found.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || object->name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            if (object->activeInHierarchy()) {
                return object.get();
            }
            continue;
        }
        if (object->transform().parent() != nullptr) {
            continue;
        }
        Transform* found = object->transform().Find(nameOrPath.substr(slash + 1));
        if (found != nullptr && found->gameObject().activeInHierarchy()) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // Objects are appended on creation and erased without reordering, so among several matches the
    // oldest is returned.
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->IsDestroyed() && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->IsDestroyed() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        // Inactive roots are included, unlike in the tag searches.
        if (object->transform().parent() == nullptr && !object->IsDestroyed()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::EndConstruction(const std::vector<GameObject*>& roots) {
    // In an ordinary scene a count of 1 drops to 0 and the roots wake. In a dormant one 2 drops to
    // 1, and 1 stays 1, so the function returns early.
    constructing_ = std::max(constructing_ - 1, dormant_ ? 1 : 0);
    // The roots given to a nested call are not remembered, so the outermost call's roots must
    // cover them.
    if (constructing_ > 0) {
        return;
    }
    for (GameObject* root : roots) {
        Wake(*root);
    }
}

void Scene::OnComponentAdded(Component& component) {
    Changed(component);
    if (dynamic_cast<Transform*>(&component) == nullptr) {
        behaviours_.push_back(&component);
        // Read once, when the component is added; a hook reported later would not put it into the
        // update lists.
        const uint8_t hooks = component.hooks();
        if ((hooks & Component::kFixedUpdate) != 0) {
            fixedUpdaters_.push_back(&component);
        }
        if ((hooks & Component::kUpdate) != 0) {
            updaters_.push_back(&component);
        }
        if ((hooks & Component::kLateUpdate) != 0) {
            lateUpdaters_.push_back(&component);
        }
    }
    // During construction the fields may not be filled yet, so waking is left to EndConstruction.
    if (constructing_ == 0 && component.gameObject().activeInHierarchy()) {
        WakeComponent(component);
    }
}

void Scene::OnParentChanged(GameObject& object) {
    Changed();
    const Transform* parent = object.transform().parent();
    // A root has no parent to switch it off, so only its own setting counts.
    RefreshActive(object, parent == nullptr || parent->gameObject().activeInHierarchy());
}

void Scene::RefreshActive(GameObject& object, bool parentActive) {
    // The object's own setting is left untouched: a child that is on below a parent that is off
    // gets false here, and returns by itself when the parent is switched on.
    const bool active = parentActive && object.activeSelf_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        Changed(object);
        // During construction only the flag changes; Wake reads it later and makes the calls.
        if (constructing_ == 0 && !object.destroyed_) {
            for (size_t i = 0; i < object.components_.size(); ++i) {
                Component& component = *object.components_[i];
                if (active) {
                    WakeComponent(component);
                } else {
                    DisableComponent(component);
                }
            }
            if (!active) {
                // Stopped for good: switching the object on again does not bring its routines
                // back.
                StopRoutinesOf(object);
            }
        }
    }
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        RefreshActive(object.transform().GetChild(i).gameObject(), active);
    }
}

// Parents wake before their children. Inactive branches are skipped and get their Awake when
// RefreshActive first turns them on.
void Scene::Wake(GameObject& object) {
    if (!object.activeInHierarchy_ || object.destroyed_) {
        return;
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        WakeComponent(*object.components_[i]);
    }
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        Wake(object.transform().GetChild(i).gameObject());
    }
}

void Scene::WakeComponent(Component& component) {
    if (component.destroyed_ || !component.gameObject().activeInHierarchy_) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so that an Awake which switches its own object off and on is not
        // entered a second time.
        component.awoken_ = true;
        component.Awake();
    }
    // Awake ran even if the component is disabled; OnEnable is called only if it is enabled.
    EnableComponent(component);
}

void Scene::EnableComponent(Component& component) {
    // Checked afresh because Awake may have destroyed the component or switched its object off.
    // enableCalled_ makes each OnEnable pair with one OnDisable.
    if (component.destroyed_ || !component.enabled_ || component.enableCalled_ ||
        !component.awoken_ || !component.gameObject().activeInHierarchy_) {
        return;
    }
    component.enableCalled_ = true;
    component.OnEnable();
    // A component switched off and on before its Start must not be queued twice.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStart_.push_back(component.id());
    }
}

void Scene::DisableComponent(Component& component) {
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
}

void Scene::RunStarts() {
    std::vector<ObjectId> due;
    // Components enabled by a Start go into the emptied list and get their own Start on the next
    // call.
    due.swap(pendingStart_);
    for (ObjectId id : due) {
        auto* component = static_cast<Component*>(Object::Find(id));
        if (component == nullptr) {
            continue;
        }
        // Cleared even if Start is not run now, so a component disabled in the meantime is queued
        // again by its next OnEnable.
        component->startQueued_ = false;
        if (component->enableCalled_ && !component->destroyed_ && !component->started_) {
            component->started_ = true;
            component->Start();
        }
    }
}

void Scene::FixedUpdate() {
    // The list holds just the components whose hooks() had the matching bit when they were added.
    ForEachLive(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::Update() {
    ForEachLive(updaters_, [](Component& c) { c.Update(); });
}

void Scene::LateUpdate() {
    ForEachLive(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Scene::FlushDestroyed() {
    bool any = false;
    // An OnDestroy may destroy further things, so rounds go on until the queue stays empty. Memory
    // is freed only afterwards, which keeps the objects of all rounds reachable from each other's
    // callbacks.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            Object* target = Object::Find(id);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                RunDestroyCallbacks(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                RunDestroyCallbacks(*component);
            }
        }
        any = true;
    }
    if (!any) {
        return;
    }
    // Routine frames are released while their owners still exist.
    ReleaseStoppedRoutines();
    const auto destroyed = [](Component* c) { return c->destroyed_; };
    for (std::vector<Component*>* list :
         {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
        // The test reads each component's flag through its pointer, so the lists must be cleaned
        // before the components are freed below.
        std::erase_if(*list, destroyed);
    }
    for (const auto& object : objects_) {
        if (object->destroyed_) {
            // Every object is still in memory here, so links between freed and surviving
            // transforms can be undone in any order.
            object->transform().Detach();
        } else {
            std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
        }
    }
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
    Changed();
}

void Scene::RunDestroyCallbacks(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        RunDestroyCallbacks(*object.components_[i]);
    }
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        RunDestroyCallbacks(object.transform().GetChild(i).gameObject());
    }
}

// Stops routines first, then calls OnDisable, then OnDestroy. A component that never had its Awake
// gets no OnDestroy, and clearing awoken_ also keeps EnableComponent from enabling it again.
void Scene::RunDestroyCallbacks(Component& component) {
    StopAllRoutines(component);
    DisableComponent(component);
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
}

void Scene::StartRoutine(Component& owner, Routine routine, std::string name) {
    // From here on the scene owns the coroutine frame and must destroy it, including when the
    // start is refused.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        Log::Error("routine '" + name + "' not started: '" + owner.gameObject().name() +
                   "' is inactive or destroyed");
        handle.destroy();
        return;
    }
    routines_.push_back({owner.id(), std::move(name), handle});
    // Runs the routine up to its first suspension before StartRoutine returns.
    ResumeRoutine(routines_.size() - 1);
}

void Scene::StopRoutines(const Component& owner, std::string_view name) {
    for (auto& entry : routines_) {
        if (entry.owner == owner.id() && entry.name == name) {
            // Only marked, as a routine may be stopping itself; its frame is destroyed later by
            // ReleaseStoppedRoutines.
            entry.stopped = true;
        }
    }
}

void Scene::StopAllRoutines(const Component& owner) {
    for (auto& entry : routines_) {
        if (entry.owner == owner.id()) {
            entry.stopped = true;
        }
    }
}

void Scene::StopRoutinesOf(const GameObject& object) {
    for (const auto& component : object.components_) {
        StopAllRoutines(*component);
    }
}

// The enabled flag plays no part: disabling just the component leaves its routines running, while
// switching its object off ends them.
bool Scene::RoutineOwnerAlive(const RoutineEntry& entry) const {
    const auto* owner = static_cast<const Component*>(Object::Find(entry.owner));
    return owner != nullptr && !owner->destroyed_ && owner->gameObject().activeInHierarchy();
}

void Scene::ResumeRoutine(size_t index) {
    // Routines can nest: if routine 0 starts routine 3, the outer index 0 is put back once 3
    // suspends. SIZE_MAX means that none is running.
    const size_t outer = runningRoutine_;
    runningRoutine_ = index;
    routines_[index].handle.resume();
    runningRoutine_ = outer;
    // The vector may have grown while the routine ran: index again.
    if (routines_[index].handle.done()) {
        routines_[index].stopped = true;
    }
}

void Scene::ResumeRoutines() {
    // The count is fixed up front. Routines started during this pass have already run their first
    // stretch and wait for the next call.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        // Must not be used after ResumeRoutine, which may grow the vector and move its entries.
        RoutineEntry& entry = routines_[i];
        if (entry.stopped) {
            continue;
        }
        if (!RoutineOwnerAlive(entry)) {
            entry.stopped = true;
            continue;
        }
        if (entry.handle.promise().Ready()) {
            ResumeRoutine(i);
        }
    }
    ReleaseStoppedRoutines();
}

void Scene::ReleaseStoppedRoutines() {
    // Erasing would also shift the indices that ResumeRoutine still uses after the routine
    // suspends.
    if (runningRoutine_ != SIZE_MAX) {
        return;  // a routine is on the stack; its frame must stay alive until it suspends
    }
    std::erase_if(routines_, [](RoutineEntry& entry) {
        if (entry.stopped) {
            entry.handle.destroy();
        }
        return entry.stopped;
    });
}

}  // namespace platform
