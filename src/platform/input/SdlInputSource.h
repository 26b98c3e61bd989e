#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/input/InputSource.h"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace platform {

// Turns the window's SDL events into input events. The window's event loop hands every event to Handle;
// the input system collects them at the start of the frame. The mouse is the primary pointer; on a touch
// screen the first finger down is, until it lifts (the mouse events SDL makes up from touches are ignored).
//
// Gamepads come and go while the game runs: each one plugged in is opened, and the left stick of the one
// moved last is reported.
class SdlInputSource final : public InputSource {
public:
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Window size in SDL's coordinates and in pixels (they differ on high-density screens).
    void SetWindowSize(glm::ivec2 windowSize, glm::ivec2 pixelSize);
    void Handle(const SDL_Event& event);

    void Collect(uint64_t frame, std::vector<InputEvent>& events) override;

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    void Push(InputEvent::Type type, int button, glm::vec2 position, Key key = Key::None);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int32_t instanceId);
    void MoveStick(int32_t instanceId, uint8_t axis, int16_t value);

    glm::vec2 windowSize_{1.0f};
    glm::vec2 pixelSize_{1.0f};
    std::optional<int64_t> primaryFinger_;
    std::vector<InputEvent> pending_;
    bool gamepadsStarted_ = false;
    // Open gamepads by SDL instance id, with their last left-stick reading.
    std::map<int32_t, std::pair<SDL_GameController*, glm::vec2>> gamepads_;
};

// The key at an SDL scancode, or Key::None for keys the game does not know.
Key KeyFromScancode(int scancode);

}  // namespace platform
