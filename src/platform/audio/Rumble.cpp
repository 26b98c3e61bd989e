#include "platform/audio/Rumble.h"

#include <SDL.h>

#include <algorithm>

namespace platform::audio {

void RumbleGamepads(float strength, float seconds) {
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
