/*
 * Forwards static calls to the InputSystem of whichever engine is current, adding that system to
 * the engine on first use. Nothing is stored here, so an engine must be current before any call.
 */
#pragma once

#include <string_view>

#include "platform/input/InputSystem.h"

namespace platform {

// The current engine's input, for game code. Button 0 is the primary pointer; positions are screen pixels
// from the bottom-left corner.
struct Input {
    static bool GetMouseButton(int button) { return InputSystem::Get().GetMouseButton(button); }
    // Down and Up answers hold for the whole frame, so code in a fixed step can see one press
    // several times, or miss it in a frame that runs no step.
    static bool GetMouseButtonDown(int button) { return InputSystem::Get().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return InputSystem::Get().GetMouseButtonUp(button); }
    static glm::vec2 MousePosition() { return InputSystem::Get().MousePosition(); }
    static bool GetKey(Key key) { return InputSystem::Get().GetKey(key); }
    static bool GetKeyDown(Key key) { return InputSystem::Get().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return InputSystem::Get().GetKeyUp(key); }
    static bool GetButton(std::string_view name) { return InputSystem::Get().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return InputSystem::Get().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return InputSystem::Get().GetButtonUp(name); }
    static float GetAxisRaw(std::string_view name) { return InputSystem::Get().GetAxisRaw(name); }
    static float GetAxis(std::string_view name) { return InputSystem::Get().GetAxis(name); }
};

}  // namespace platform
