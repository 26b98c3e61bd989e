#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

class Collider;

// The bookkeeping of trigger contacts between physics steps: this step's touching pairs, sorted by
// the colliders' registration serials, compared with the last step's to give enter, stay and leave
// events in a stable order. The vectors are reused, so a warm world allocates nothing per step.
class TriggerPairs {
public:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        uint32_t first = 0, second = 0;  // serials, first < second
        Collider* a = nullptr;           // collider of `first`
        Collider* b = nullptr;
        // Which side has been sent its enter; a pair cut short between the two sides leaves only
        // the side that heard of it.
        bool enteredA = false;
        bool enteredB = false;
    };
    struct Event {
        Kind kind;
        uint32_t first, second;
        Ref<Collider> a, b;
        bool toA = true, toB = true;  // exits go only to the sides that entered
    };

    void Begin() { next_.clear(); }
    void Add(uint32_t serialA, Collider* a, uint32_t serialB, Collider* b);
    // Ends the step: the added pairs become the current ones and Events() lists the changes.
    void Commit();
    const std::vector<Event>& Events() const { return events_; }

    // A current pair, or null.
    Pair* Find(uint32_t first, uint32_t second);
    // Drops every current pair with this serial; the ones whose enter went out are appended to `left`.
    void RemoveAll(uint32_t serial, std::vector<Pair>& left);
    void Clear();
    size_t Count() const { return current_.size(); }

private:
    void PushExit(const Pair& pair);

    std::vector<Pair> current_;
    std::vector<Pair> next_;
    std::vector<Event> events_;
};

}  // namespace platform
