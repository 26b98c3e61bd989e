/*
 * Translates SDL events into the game's own input events and queues them until the next Collect.
 * Handle sorts each event by type, converts its coordinates, button or key, and appends the result
 * to pending_ through Push; events with no meaning for the game are dropped there. Pointer
 * positions come out in pixels with y pointing up, so SetWindowSize has to supply the real sizes
 * before they are right. Gamepads are opened and closed as SDL announces them, and the map of open
 * ones also remembers where each left stick stands.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

// SDL's mouse buttons in the numbering of the game: 0 left, 1 right, 2 middle.
int ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Negative marks a button the game has no number for; Handle drops such events.
            return -1;
    }
}

}  // namespace

SdlInputSource::SdlInputSource() {
    // Without the subsystem there are simply no gamepads; mouse, touch and keys work all the same.
    gamepadsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Controllers are closed before the subsystem that owns them shuts down. The quit call is paired
// with a successful start only, because SDL counts how often a subsystem was initialised.
SdlInputSource::~SdlInputSource() {
    for (auto& [id, gamepad] : gamepads_)
        SDL_GameControllerClose(gamepad.first);
    if (gamepadsStarted_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    // The device index is only a position in SDL's current list and shifts as devices come and go.
    // The instance id stays with the device while it is connected, and later axis and removal
    // events carry it, so it is the map's key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (gamepads_.contains(id)) {
        SDL_GameControllerClose(controller);  // SDL counts opens; the first one stays
        return;
    }
    gamepads_[id] = {controller, glm::vec2(0.0f)};
}

void SdlInputSource::CloseGamepad(int32_t instanceId) {
    const auto found = gamepads_.find(instanceId);
    if (found == gamepads_.end())
        return;
    SDL_GameControllerClose(found->second.first);
    // Read before the erase, which destroys the entry that `found` points to.
    const bool wasMoving = found->second.second != glm::vec2(0.0f);
    gamepads_.erase(found);
    // A pulled plug must not leave the character walking.
    if (wasMoving)
        Push(InputEvent::Type::StickMove, 0, glm::vec2(0.0f));
}

void SdlInputSource::MoveStick(int32_t instanceId, uint8_t axis, int16_t value) {
    const auto found = gamepads_.find(instanceId);
    if (found == gamepads_.end())
        return;
    glm::vec2& stick = found->second.second;
    // The 16-bit range is lopsided: -32768 / 32767 is slightly below -1, so the low end is
    // clamped, while 32767 gives exactly 1.
    const float unit = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick.x = unit;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick.y = -unit;  // SDL counts down as positive
    else
        return;
    // Each axis arrives in its own event, so the stored stick supplies the other half and the
    // event carries the full position. It does not say which gamepad moved, so the latest one
    // wins.
    Push(InputEvent::Type::StickMove, 0, stick);
}

Key KeyFromScancode(int scancode) {
    // SDL numbers the letters in a row, so an offset from A is enough. This relies on Key listing
    // A to Z in the same unbroken order, and likewise Digit1 to Digit9 below.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    switch (scancode) {
        // SDL places 0 after 9, outside the range handled above.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

void SdlInputSource::SetWindowSize(glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    // At least 1 on each axis, since the window size is a divisor in FromWindow and both sizes are
    // divided or multiplied when the window is resized.
    windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    pixelSize_ = glm::max(glm::vec2(pixelSize), glm::vec2(1.0f));
}

// Scales window coordinates to pixels and turns y over, as SDL counts it down from the top. In an
// 800×600 window with 1600×1200 pixels, (100, 50) becomes (200, 1100).
glm::vec2 SdlInputSource::FromWindow(int x, int y) const {
    const glm::vec2 scale = pixelSize_ / windowSize_;
    return {static_cast<float>(x) * scale.x, pixelSize_.y - static_cast<float>(y) * scale.y};
}

// SDL reports touches as fractions of the window from 0 to 1, so the pixel size alone is enough: y
// = 0.25 on a height of 1200 becomes 900.
glm::vec2 SdlInputSource::FromTouch(float x, float y) const {
    return {x * pixelSize_.x, (1.0f - y) * pixelSize_.y};
}

void SdlInputSource::Push(InputEvent::Type type, int button, glm::vec2 position, Key key) {
    pending_.push_back({type, button, position, key});
}

void SdlInputSource::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonFromSdl(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0)
                return;
            Push(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                   : InputEvent::Type::PointerUp,
                 button, FromWindow(event.button.x, event.button.y));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return;
            Push(InputEvent::Type::PointerMove, 0, FromWindow(event.motion.x, event.motion.y));
            return;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while one is tracked, so a second touch cannot make the
            // pointer jump.
            if (primaryFinger_)
                return;
            primaryFinger_ = event.tfinger.fingerId;
            Push(InputEvent::Type::PointerDown, 0, FromTouch(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            // An empty optional equals no finger id, so this also drops motion when no finger is
            // tracked.
            if (primaryFinger_ != event.tfinger.fingerId)
                return;
            Push(InputEvent::Type::PointerMove, 0, FromTouch(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERUP:
            if (primaryFinger_ != event.tfinger.fingerId)
                return;
            primaryFinger_.reset();
            Push(InputEvent::Type::PointerUp, 0, FromTouch(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromScancode(event.key.keysym.scancode);
            // The system's auto-repeat sends more key-down events for a held key; only the first
            // one is a press.
            if (key == Key::None || event.key.repeat)
                return;
            Push(event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, key);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is the device index, while for removal and axis motion
            // it is the instance id.
            OpenGamepad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            return;
        case SDL_CONTROLLERAXISMOTION:
            MoveStick(event.caxis.which, event.caxis.axis, event.caxis.value);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The event brings only the window size, so the pixel size is worked out from the
                // old ratio, taken before SetWindowSize overwrites both. From 800×600 with
                // 1600×1200 pixels, a resize to 1000×700 gives 2000×1400 pixels.
                const glm::vec2 scale = pixelSize_ / windowSize_;
                const glm::ivec2 size{event.window.data1, event.window.data2};
                SetWindowSize(size, glm::ivec2(glm::vec2(size) * scale));
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window has the focus would otherwise stay held.
                primaryFinger_.reset();
                Push(InputEvent::Type::ReleaseAll, 0, {});
            }
            return;
        default:
            return;
    }
}

void SdlInputSource::Collect(uint64_t /*frame*/, std::vector<InputEvent>& events) {
    // Appended in the order SDL sent them, after whatever `events` already holds.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace platform
