#pragma once

#include <cassert>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// Untyped part of a handle, so reflection and the copier can treat every handle alike.
class RefBase {
public:
    ObjectId id() const { return id_; }
    Object* object() const { return Object::Find(id_); }
    void Reset(ObjectId id = {}) { id_ = id; }
    explicit operator bool() const { return object() != nullptr; }

protected:
    ObjectId id_;
};

// A handle to an object or component that knows when its target is gone.
template <class T>
class Ref : public RefBase {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            id_ = target->id();
        }
    }
    Ref(T& target) { id_ = target.id(); }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* target = get();
        assert(target != nullptr && "dereferenced a handle whose target is gone");
        return target;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace platform
