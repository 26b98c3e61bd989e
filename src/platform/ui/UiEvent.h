#pragma once

#include <functional>
#include <vector>

namespace platform {

// Listeners of a UI event, called in the order they were added.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        // A listener may add or remove listeners; call the ones present at the start.
        const std::vector<Listener> current = listeners_;
        for (const Listener& listener : current)
            listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace platform
