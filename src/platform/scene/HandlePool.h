#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "platform/scene/ChunkedStore.h"

namespace platform {

// Names one entry of a HandlePool. The generation changes every time a slot is reused, so a handle kept
// past its entry's removal is recognised as stale instead of reaching a newcomer. A default handle is
// always stale: slot 0 is never handed out.
struct PoolHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(PoolHandle, PoolHandle) = default;
};

// Integer slots with generations. Entries never move, so a pointer to a live entry stays valid until it
// is removed (Bullet's user pointers and callbacks that add entries rely on it). A freed slot is reused
// lowest first, so the order of entries depends only on what is alive, not on the order of removals.
template <typename T>
class HandlePool {
public:
    HandlePool() { slots_.Append(); }
    HandlePool(const HandlePool&) = delete;
    HandlePool& operator=(const HandlePool&) = delete;

    template <typename... Args>
    PoolHandle Add(Args&&... args) {
        uint32_t index;
        if (free_.empty()) {
            index = slots_.Append();
        } else {
            index = free_.top();
            free_.pop();
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::forward<Args>(args)...);
        ++count_;
        return {index, slot.generation};
    }

    // False for a stale handle, which changes nothing.
    bool Remove(PoolHandle handle) {
        if (!IsAlive(handle))
            return false;
        Slot& slot = slots_[handle.index];
        slot.value.reset();
        ++slot.generation;
        free_.push(handle.index);
        --count_;
        return true;
    }

    // Removal in two steps, for owners that still read an entry for a while after it is gone (its own
    // callback may be running): Retire makes every handle to it stale at once, but keeps the entry in its
    // slot, reachable through Retired, until Release frees the slot. False for a stale handle.
    bool Retire(PoolHandle handle) {
        if (!IsAlive(handle))
            return false;
        Slot& slot = slots_[handle.index];
        ++slot.generation;
        slot.retired = true;
        --count_;
        return true;
    }
    // The retired entry in the slot a handle named; null unless that slot holds a retired entry.
    T* Retired(uint32_t index) {
        return index < slots_.Size() && slots_[index].retired ? &*slots_[index].value : nullptr;
    }
    // Destroys a retired entry and frees its slot; false when the slot holds none.
    bool Release(uint32_t index) {
        if (!Retired(index))
            return false;
        Slot& slot = slots_[index];
        slot.value.reset();
        slot.retired = false;
        free_.push(index);
        return true;
    }

    // False for a retired entry too.
    bool IsAlive(PoolHandle handle) const {
        if (handle.index >= slots_.Size())
            return false;
        const Slot& slot = slots_[handle.index];
        return slot.value && slot.generation == handle.generation;
    }

    // Null for a stale handle.
    T* Find(PoolHandle handle) { return IsAlive(handle) ? &*slots_[handle.index].value : nullptr; }
    const T* Find(PoolHandle handle) const {
        return IsAlive(handle) ? &*slots_[handle.index].value : nullptr;
    }

    uint32_t Count() const { return count_; }

    // Visits the live entries in slot order as f(handle, entry). Entries added during the walk may or may
    // not be visited; one removed or retired before its turn is not.
    template <typename F>
    void ForEach(F&& f) {
        for (uint32_t index = 1; index < slots_.Size(); ++index) {
            Slot& slot = slots_[index];
            if (slot.value && !slot.retired)
                f(PoolHandle{index, slot.generation}, *slot.value);
        }
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (uint32_t index = 1; index < slots_.Size(); ++index) {
            const Slot& slot = slots_[index];
            if (slot.value && !slot.retired)
                f(PoolHandle{index, slot.generation}, *slot.value);
        }
    }

private:
    struct Slot {
        uint32_t generation = 1;
        bool retired = false;
        std::optional<T> value;
    };

    ChunkedStore<Slot> slots_;
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> free_;
    uint32_t count_ = 0;
};

}  // namespace platform
