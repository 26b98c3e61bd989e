/*
 * Turns the events of an input source into per-frame state that game code can query. BeginFrame
 * clears the down and up marks, collects events, passes them in order to Apply, and then moves the
 * smoothed axes towards what the keys now say. Held state carries over between frames, since
 * sources report changes. The named queries look up a binding and test its keys against the held,
 * down or up set.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
constexpr float kAxisSensitivity = 3.0f;  // units per second towards a pressed direction
constexpr float kAxisGravity = 3.0f;      // units per second back to rest
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    BindButton("Jump", {Key::Space});
    BindButton("Run", {Key::LeftShift});
    BindAxis("Horizontal", {Key::A, Key::LeftArrow}, {Key::D, Key::RightArrow});
    BindAxis("Vertical", {Key::S, Key::DownArrow}, {Key::W, Key::UpArrow});
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Get() {
    return Get(Engine::Current());
}

InputSystem& InputSystem::Get(Engine& engine) {
    if (InputSystem* input = engine.GetService<InputSystem>())
        return *input;
    // A system added here has no source yet, so it reports nothing pressed until SetSource is
    // called and a later BeginFrame collects events.
    return engine.AddService<InputSystem>(engine);
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
}

void InputSystem::BindButton(std::string name, std::vector<Key> keys) {
    std::erase_if(buttons_, [&](const Button& b) { return b.name == name; });
    buttons_.push_back({std::move(name), std::move(keys)});
}

void InputSystem::BindAxis(std::string name, std::vector<Key> negative, std::vector<Key> positive) {
    // Removing the old entry first keeps names unique. A rebound axis starts again from 0.
    std::erase_if(axes_, [&](const Axis& a) { return a.name == name; });
    axes_.push_back({std::move(name), std::move(negative), std::move(positive), 0.0f});
}

bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kPointerButtons && pointerHeld_[button];
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kPointerButtons && pointerDown_[button];
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kPointerButtons && pointerUp_[button];
}

bool InputSystem::GetButton(std::string_view name) const {
    return AnyKey(FindButton(name), keysHeld_);
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    return AnyKey(FindButton(name), keysDown_);
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    return AnyKey(FindButton(name), keysUp_);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? RawValue(*axis) : 0.0f;
}

float InputSystem::GetAxis(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? axis->value : 0.0f;
}

void InputSystem::BeginFrame() {
    pointerDown_.fill(false);
    pointerUp_.fill(false);
    keysDown_.reset();
    keysUp_.reset();
    // Sources append to the list, so last frame's events must go first or they would be applied
    // twice.
    events_.clear();
    if (source_)
        source_->Collect(engine_.GetClock().FrameCount(), events_);
    for (const InputEvent& event : events_)
        Apply(event);

    // Unscaled time keeps the axes moving while game time is slowed or stopped.
    const float delta = engine_.GetClock().UnscaledDeltaTime();
    for (Axis& axis : axes_) {
        const float raw = RawValue(axis);
        // The product is negative only when value and direction have opposite signs. At 0.6 with
        // the opposite key held and a 1/60 second frame, the value drops to 0 and then moves one
        // step of 0.05, to -0.05.
        if (raw != 0.0f && axis.value * raw < 0.0f)
            axis.value = 0.0f;  // snap on a change of direction
        const float rate = raw == 0.0f ? kAxisGravity : kAxisSensitivity;
        const float step = rate * delta;
        // Landing on the target when it is within one step prevents overshoot and jitter around
        // it. Going from 0 to 1 at 60 frames per second takes about 20 frames.
        axis.value =
            std::abs(raw - axis.value) <= step ? raw : axis.value + std::copysign(step, raw - axis.value);
    }
}

void InputSystem::Apply(const InputEvent& event) {
    // A button outside the range counts as the nearest one, so 7 becomes 2 and -1 becomes 0, which
    // keeps the array index valid.
    const auto button = static_cast<size_t>(std::clamp(event.button, 0, kPointerButtons - 1));
    const size_t key = Index(event.key);
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            pointerPosition_ = event.position;
            // Only a change from released to held marks a press, so a repeated down event adds
            // nothing. A press and release within one frame leaves both marks set and the button
            // not held.
            if (!pointerHeld_[button])
                pointerDown_[button] = true;
            pointerHeld_[button] = true;
            break;
        case InputEvent::Type::PointerUp:
            pointerPosition_ = event.position;
            if (pointerHeld_[button])
                pointerUp_[button] = true;
            pointerHeld_[button] = false;
            break;
        case InputEvent::Type::PointerMove:
            pointerPosition_ = event.position;
            break;
        case InputEvent::Type::KeyDown:
            if (!keysHeld_[key])
                keysDown_[key] = true;
            keysHeld_[key] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (keysHeld_[key])
                keysUp_[key] = true;
            keysHeld_[key] = false;
            break;
        case InputEvent::Type::StickMove:
            // Each component is clamped on its own, so a diagonal can reach (1, 1), which is
            // longer than 1.
            stick_ = glm::clamp(event.position, glm::vec2(-1.0f), glm::vec2(1.0f));
            break;
        case InputEvent::Type::ReleaseAll:
            stick_ = glm::vec2(0.0f);
            // What is still held is marked as released before the held state is cleared. Marks
            // from earlier events of this frame are kept.
            for (size_t b = 0; b < pointerHeld_.size(); ++b)
                pointerUp_[b] = pointerUp_[b] || pointerHeld_[b];
            pointerHeld_.fill(false);
            keysUp_ |= keysHeld_;
            keysHeld_.reset();
            break;
    }
    // Index sends out-of-range keys to slot 0 as well, so clearing it also discards those.
    keysHeld_[0] = keysDown_[0] = keysUp_[0] = false;  // Key::None is never pressed
}

// Keys held on both sides cancel to 0. The gamepad stick is not read here, so it does not move the
// named axes.
float InputSystem::RawValue(const Axis& axis) const {
    const auto held = [&](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](Key k) { return keysHeld_[Index(k)]; });
    };
    return (held(axis.positive) ? 1.0f : 0.0f) - (held(axis.negative) ? 1.0f : 0.0f);
}

const InputSystem::Button* InputSystem::FindButton(std::string_view name) const {
    for (const Button& button : buttons_) {
        if (button.name == name)
            return &button;
    }
    ReportUnknown("button", name);
    return nullptr;
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
    for (const Axis& axis : axes_) {
        if (axis.name == name)
            return &axis;
    }
    ReportUnknown("axis", name);
    return nullptr;
}

bool InputSystem::AnyKey(const Button* button, const std::bitset<kKeys>& keys) const {
    return button &&
           std::any_of(button->keys.begin(), button->keys.end(), [&](Key k) { return keys[Index(k)]; });
}

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) const {
    // The insert succeeds only the first time, which limits the log to one line per name. The kind
    // is part of the entry, so a button and an axis with the same unknown name are each reported.
    if (reported_.insert(std::string(kind) + ":" + std::string(name)).second) {
        Log("Input: no " + std::string(kind) + " is named \"" + std::string(name) + "\"");
    }
}

}  // namespace platform
