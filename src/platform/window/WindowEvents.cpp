/*
 * Keeps a process-wide list of listeners under increasing handles and passes each SDL event to
 * them in the order they were added.
 */
#include "platform/window/WindowEvents.h"

#include <utility>
#include <vector>

namespace platform {

namespace {
std::vector<std::pair<int, WindowEvents::Listener>> listeners;
int nextHandle = 1;
}  // namespace

int WindowEvents::AddListener(Listener listener) {
    listeners.emplace_back(nextHandle, std::move(listener));
    return nextHandle++;
}

void WindowEvents::RemoveListener(int handle) {
    std::erase_if(listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void WindowEvents::Dispatch(const SDL_Event& event) {
    // A listener must not add or remove listeners here, since that changes the vector during the
    // loop.
    for (const auto& [handle, listener] : listeners)
        listener(event);
}

}  // namespace platform
