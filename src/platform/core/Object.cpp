#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

// The id table is the engine's object registry; it is only touched from the main thread.
struct IdTable {
    std::vector<detail::IdSlot> slots;
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: scenes held by other engine singletons (templates, the active scene) free
// their objects during static destruction, after a destructible table would be gone.
IdTable& Table() {
    static IdTable* table = new IdTable;
    return *table;
}

}  // namespace

Object::Object() {
    IdTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = uint32_t(table.slots.size());
        table.slots.push_back({});
        slots_ = table.slots.data();
        slotCount_ = uint32_t(table.slots.size());
    }
    detail::IdSlot& slot = table.slots[index];
    slot.object = this;
    slot.generation += 1;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    id_ = {index, slot.generation};
}

Object::~Object() {
    IdTable& table = Table();
    table.slots[id_.index].object = nullptr;
    table.freeSlots.push_back(id_.index);
}

size_t Object::liveCount() {
    const IdTable& table = Table();
    return table.slots.size() - table.freeSlots.size();
}

}  // namespace platform
