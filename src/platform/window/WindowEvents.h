#pragma once

#include <functional>

union SDL_Event;

namespace platform {

// The windowed run drains SDL's event queue once per frame, before the engine's tick, and hands every
// event to these listeners (the input service subscribes here instead of polling SDL itself).
class WindowEvents {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    // Returns a handle for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);
    static void Dispatch(const SDL_Event& event);
};

}  // namespace platform
