#pragma once

#include <memory>

namespace platform {
class Engine;
class InputSource;
}  // namespace platform

namespace app {

class AutoplayInput;

// Lets the bot play an engine: its scripted input becomes the engine's input (beside a person's own
// source in the window, which takes over at the first key or touch) and the bot looks and decides at
// the end of every frame.
AutoplayInput& StartAutoplay(platform::Engine& engine);
std::unique_ptr<platform::InputSource> StartAutoplay(platform::Engine& engine,
                                                     std::unique_ptr<platform::InputSource> person);

}  // namespace app
