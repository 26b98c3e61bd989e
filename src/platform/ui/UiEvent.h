#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Listeners of a UI event, called in the order they were added.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerHandle = uint64_t;

    // The handle removes the listener again (a component unhooking itself when disabled).
    ListenerHandle AddListener(Listener listener) {
        listeners_.emplace_back(++lastHandle_, std::move(listener));
        return lastHandle_;
    }
    void RemoveListener(ListenerHandle handle) {
        std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        // A listener may add or remove listeners; call the ones present at the start.
        const auto current = listeners_;
        for (const auto& entry : current)
            entry.second(args...);
    }

private:
    std::vector<std::pair<ListenerHandle, Listener>> listeners_;
    ListenerHandle lastHandle_ = 0;
};

}  // namespace platform
