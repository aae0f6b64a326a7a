#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/ObjectId.h"

namespace platform {

class Object;

namespace detail {
// One entry of the id table: the object in a slot and the slot's current generation.
struct IdSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
}  // namespace detail

// Base of everything a handle can point at (game objects and components).
// Registration in the id table is tied to the object's lifetime.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // Resolves an id to a live object, or nullptr once it has been freed. Inline: handles are
    // resolved hundreds of times a frame.
    static Object* Find(ObjectId id) {
        // A live slot's generation is never 0, so the null id never matches.
        if (id.index >= slotCount_) {
            return nullptr;
        }
        const detail::IdSlot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // How many objects (game objects and components, in every scene and the templates)
    // are alive now.
    static size_t liveCount();

private:
    // A view of the id table's storage (Object.cpp), updated whenever the table grows.
    static inline const detail::IdSlot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;

    ObjectId id_;
};

}  // namespace platform
