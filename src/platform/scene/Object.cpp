#include "platform/scene/Object.h"

namespace platform {

namespace {

struct Slot {
    uint32_t generation = 1;
    bool alive = false;
};

// Slot 0 is never handed out, so a default ObjectId is always stale.
std::vector<Slot> slots(1);
std::vector<uint32_t> freeSlots;

}  // namespace

Object::Object() {
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[index].alive = true;
    id_ = {index, slots[index].generation};
}

Object::~Object() {
    Slot& slot = slots[id_.index];
    slot.alive = false;
    ++slot.generation;
    freeSlots.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
    return id.index < slots.size() && slots[id.index].alive && slots[id.index].generation == id.generation;
}

}  // namespace platform
