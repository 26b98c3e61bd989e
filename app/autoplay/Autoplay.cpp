/*
 * Connects the bot to an engine through one shared AutoplayInput, which the bot drives and the
 * engine reads.
 */
#include "autoplay/Autoplay.h"

#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayInput.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace app {

AutoplayInput& StartAutoplay(platform::Engine& engine) {
    auto input = std::make_unique<AutoplayInput>();
    // Taken before the move; the object keeps its address when its ownership passes on.
    AutoplayInput& fingers = *input;
    platform::InputSystem::Get(engine).SetSource(std::move(input));
    engine.AddService<AutoplayBot>(engine, fingers);
    return fingers;
}

// Here the caller must install the returned source and keep it alive while the bot uses it.
std::unique_ptr<platform::InputSource> StartAutoplay(platform::Engine& engine,
                                                     std::unique_ptr<platform::InputSource> person) {
    auto input = std::make_unique<AutoplayInput>(std::move(person));
    engine.AddService<AutoplayBot>(engine, *input);
    return input;
}

}  // namespace app
