/*
 * Turns the touching pairs of successive steps into enter, stay and exit events. A step runs
 * Begin, Add for its contacts, then Commit, which merges the new sorted list with the previous
 * one. Commit only carries the entered flags over; callers change them through the pointer Find
 * returns.
 */
#include "platform/physics/TriggerPairs.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace platform {

namespace {

bool Before(const TriggerPairs::Pair& x, const TriggerPairs::Pair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
}

bool Same(const TriggerPairs::Pair& x, const TriggerPairs::Pair& y) {
    return x.first == y.first && x.second == y.second;
}

}  // namespace

void TriggerPairs::Add(uint32_t serialA, Collider* a, uint32_t serialB, Collider* b) {
    if (serialA > serialB) {
        std::swap(serialA, serialB);
        std::swap(a, b);
    }
    next_.push_back({serialA, serialB, a, b});
}

// Both lists are sorted, so a single walk finds the changes. With 1-2 and 1-4 current and fully
// entered, and 1-2 and 2-3 added, the events are Stay 1-2, Exit 1-4, Enter 2-3.
void TriggerPairs::Commit() {
    std::sort(next_.begin(), next_.end(), Before);
    next_.erase(std::unique(next_.begin(), next_.end(), Same), next_.end());

    events_.clear();
    auto old = current_.begin();
    for (Pair& pair : next_) {
        for (; old != current_.end() && Before(*old, pair); ++old)
            PushExit(*old);
        bool entered = false;
        if (old != current_.end() && Same(*old, pair)) {
            pair.enteredA = old->enteredA;
            pair.enteredB = old->enteredB;
            // A pair only one side has heard of comes out as Enter again.
            entered = old->enteredA && old->enteredB;
            ++old;
        }
        events_.push_back({entered ? Kind::Stay : Kind::Enter, pair.first, pair.second, pair.a, pair.b});
    }
    for (; old != current_.end(); ++old)
        PushExit(*old);
    // next_ keeps the old pairs until Begin clears it.
    current_.swap(next_);
}

void TriggerPairs::PushExit(const Pair& pair) {
    if (pair.enteredA || pair.enteredB) {
        events_.push_back(
            {Kind::Exit, pair.first, pair.second, pair.a, pair.b, pair.enteredA, pair.enteredB});
    }
}

// The serials must be in ascending order. The pointer holds until the next Commit, RemoveAll or
// Clear.
TriggerPairs::Pair* TriggerPairs::Find(uint32_t first, uint32_t second) {
    const Pair key{first, second};
    auto found = std::lower_bound(current_.begin(), current_.end(), key, Before);
    return found != current_.end() && Same(*found, key) ? &*found : nullptr;
}

void TriggerPairs::RemoveAll(uint32_t serial, std::vector<Pair>& left) {
    // Erasing keeps the order, which the binary search in Find depends on.
    std::erase_if(current_, [&](const Pair& pair) {
        if (pair.first != serial && pair.second != serial)
            return false;
        if (pair.enteredA || pair.enteredB)
            left.push_back(pair);
        return true;
    });
}

void TriggerPairs::Clear() {
    current_.clear();
    next_.clear();
    events_.clear();
}

}  // namespace platform
