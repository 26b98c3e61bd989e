#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/input/InputSource.h"

namespace platform {

class Engine;

// The input server of an engine: at the start of every frame it takes what its source reports and turns it
// into this frame's state of the pointer, the keys, the named buttons and the named axes.
class InputSystem final : public EngineService {
public:
    static constexpr int kPointerButtons = 3;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    // The current engine's input, added to it on first use.
    static InputSystem& Get();
    static InputSystem& Get(Engine& engine);

    // Null means no input at all (a headless run without a script).
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* Source() const { return source_.get(); }
    // Hands the source over (to wrap it, say); the system reads nothing until it gets one again.
    std::unique_ptr<InputSource> TakeSource() { return std::move(source_); }

    // "Jump" is Space and "Run" left Shift; "Horizontal" is A/D and the left/right arrows, "Vertical" S/W and
    // down/up. Binding a name again replaces it.
    void BindButton(std::string name, std::vector<Key> keys);
    void BindAxis(std::string name, std::vector<Key> negative, std::vector<Key> positive);

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return pointerPosition_; }
    // The left stick of the gamepad last moved: x right, y up, each in -1..1; zero without a gamepad.
    glm::vec2 GamepadStick() const { return stick_; }

    bool GetKey(Key key) const { return keysHeld_[Index(key)]; }
    bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keysUp_[Index(key)]; }

    // Unknown names answer false or 0 and are logged once.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // -1, 0 or 1 straight from the keys.
    float GetAxisRaw(std::string_view name) const;
    // Follows the raw value at 3 units per second, snapping to 0 first when the direction flips.
    float GetAxis(std::string_view name) const;

    void BeginFrame() override;

private:
    struct Button {
        std::string name;
        std::vector<Key> keys;
    };
    struct Axis {
        std::string name;
        std::vector<Key> negative, positive;
        float value = 0.0f;
    };
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);

    static size_t Index(Key key) { return static_cast<size_t>(key) < kKeys ? static_cast<size_t>(key) : 0; }
    void Apply(const InputEvent& event);
    float RawValue(const Axis& axis) const;
    const Button* FindButton(std::string_view name) const;
    const Axis* FindAxis(std::string_view name) const;
    bool AnyKey(const Button* button, const std::bitset<kKeys>& keys) const;
    void ReportUnknown(std::string_view kind, std::string_view name) const;

    Engine& engine_;
    std::unique_ptr<InputSource> source_;
    std::vector<InputEvent> events_;
    std::array<bool, kPointerButtons> pointerHeld_{}, pointerDown_{}, pointerUp_{};
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 stick_{0.0f};
    std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
    std::vector<Button> buttons_;
    std::vector<Axis> axes_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
