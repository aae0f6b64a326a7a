#pragma once

#include <cstddef>

#include "platform/core/ObjectId.h"

namespace platform {

// Base of everything a handle can point at (game objects and components).
// Registration in the id table is tied to the object's lifetime.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // Resolves an id to a live object, or nullptr once it has been freed.
    static Object* Find(ObjectId id);
    // How many objects (game objects and components, in every scene and the templates)
    // are alive now.
    static size_t liveCount();

private:
    ObjectId id_;
};

}  // namespace platform
