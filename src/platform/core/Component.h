#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Message.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;
class Camera;

// Behaviour attached to a game object. The scene calls the hooks below in a fixed
// order each frame (see Scene.h); only enabled components on active objects get them.
class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;

    // The per-frame hooks (FixedUpdate, Update, LateUpdate, OnWillRender) a class overrides:
    // the scene's passes skip the components whose hook would do nothing. MUD_COMPONENT fills
    // it in.
    enum Hook : uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kWillRender = 8,
        kEveryHook = 15
    };
    virtual uint8_t hooks() const { return kEveryHook; }
    // Declares the fields that scene files set and copies carry over.
    virtual void Visit(FieldVisitor&) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Timed routines: the body runs at once up to its first wait. A named routine can be
    // stopped by name. Routines end with the component and when its object is deactivated.
    void StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Registers a handler for GameObject::SendMessage(name, …).
    void OnMessage(std::string name, std::function<void(const MessageArg&)> handler);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Called in the inverse-kinematics pass of an Animator on the same object, after the
    // base pose is back and before the solve: the place to set its goals.
    virtual void OnInverseKinematics(int /*layer*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnWillRender(Camera& /*camera*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

    // From the types of &Class::FixedUpdate, &Class::Update, &Class::LateUpdate and
    // &Class::OnWillRender: a hook no class below Component declares still has Component as
    // its class.
    template <class Fixed, class Each, class Late, class Seen>
    static constexpr uint8_t HooksFrom() {
        using Plain = void (Component::*)();
        using PlainSeen = void (Component::*)(Camera&);
        return uint8_t((std::is_same_v<Fixed, Plain> ? 0 : kFixedUpdate) |
                       (std::is_same_v<Each, Plain> ? 0 : kUpdate) |
                       (std::is_same_v<Late, Plain> ? 0 : kLateUpdate) |
                       (std::is_same_v<Seen, PlainSeen> ? 0 : kWillRender));
    }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    std::vector<std::pair<std::string, std::function<void(const MessageArg&)>>> messageHandlers_;
};

}  // namespace platform

// Gives a component class its registered name and tells the scene which per-frame hooks it
// has; put it first in the class body.
#define MUD_COMPONENT(Class)                                                              \
public:                                                                                   \
    static constexpr std::string_view kTypeName = #Class;                                 \
    std::string_view TypeName() const override {                                          \
        return kTypeName;                                                                 \
    }                                                                                     \
    uint8_t hooks() const override {                                                      \
        return HooksFrom<decltype(&Class::FixedUpdate), decltype(&Class::Update),         \
                         decltype(&Class::LateUpdate), decltype(&Class::OnWillRender)>(); \
    }
