#include "platform/audio/Rumble.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace platform::audio {

void RumbleGamepads(float strength, float seconds) {
#ifdef __EMSCRIPTEN__
    // A phone's browser buzzes the whole phone; it has no strength, only a length.
    if (strength > 0)
        emscripten_vibrate(static_cast<int>(std::max(seconds, 0.0f) * 1000.0f));
#endif
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    const auto milliseconds = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // Only controllers the input already holds open; opening one here would keep it open.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        if (pad)
            SDL_GameControllerRumble(pad, level, level, milliseconds);
    }
}

}  // namespace platform::audio
