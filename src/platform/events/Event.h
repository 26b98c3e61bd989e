#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = uint64_t;

// A list of listeners called in the order they were added. Listeners may add or remove listeners,
// or invoke the event again, while it is being invoked: a listener added during an invocation first
// runs on the next one, and a listener removed during an invocation is not called by it any more.
// Main thread only, like the scene.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id to remove the listener with; an empty callable is not added and gets id 0.
    ListenerId AddListener(Listener listener) {
        if (!listener)
            return 0;
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(listener), true}));
        return lastId_;
    }

    // True when the listener was there.
    bool RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id)
                continue;
            (*it)->active = false;
            entries_.erase(it);
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& entry : entries_)
            entry->active = false;
        entries_.clear();
    }

    int ListenerCount() const { return static_cast<int>(entries_.size()); }

    // Errors raised by a listener reach the caller; the listeners after it are not called.
    void Invoke(Args... args) const {
        if (entries_.empty())
            return;
        // A snapshot keeps each callable alive while it runs, whatever it does to the list.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->active)
                entry->listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool active;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace platform
