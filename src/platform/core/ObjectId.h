#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A generation-checked slot id: once an object dies its id never resolves again,
// even after the slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId a, ObjectId b) {
        return a.index != b.index ? a.index <=> b.index : a.generation <=> b.generation;
    }
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectId> {
    size_t operator()(platform::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};
