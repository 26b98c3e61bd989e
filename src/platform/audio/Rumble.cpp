#include "platform/audio/Rumble.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// A phone's browser buzzes the whole phone; it has no strength, only a length. It refuses (and says so on
// the console) until the player has touched the page, so nothing is asked of it before that.
EM_JS(void, VibratePhone, (int milliseconds), {
    if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive))
        return;
    navigator.vibrate(milliseconds);
});
#endif

namespace platform::audio {

void RumbleGamepads(float strength, float seconds) {
#ifdef __EMSCRIPTEN__
    if (strength > 0)
        VibratePhone(static_cast<int>(std::max(seconds, 0.0f) * 1000.0f));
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
