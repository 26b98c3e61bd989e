#pragma once

#include <cstddef>
#include <functional>
#include <glm/ext/quaternion_exponential.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <new>
#include <type_traits>

namespace platform {

// Where a tween stands in the current cycle, handed to its driver every time it is rendered.
struct TweenFrame {
    float progress = 0.0f;  // linear progress of the cycle, 0..1, already reversed on the way back of a yoyo
    float eased = 0.0f;     // progress through the tween's ease
    int cycle = 0;          // completed cycles so far when the loops add up (incremental), else 0
    bool fire = true;       // false while a sequence rewinds silently: nothing may call back
};

// Writes a tween's value into whatever the tween animates. Begin takes the start value when the tween
// (or its place in a sequence) is first reached, so a tween started later continues from where the
// property stands then.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin(bool relative) = 0;
    virtual void Apply(const TweenFrame& frame) = 0;
    // Sequences only: return to the start of a cycle without calling back.
    virtual void Rewind() {}
};

// Holds a tween's driver, in place when it is small enough: the per-frame pass then finds the driver
// next to the rest of the tween instead of behind another pointer.
class TweenDriverSlot {
public:
    static constexpr size_t kInlineSize = 112;

    TweenDriverSlot() = default;
    TweenDriverSlot(const TweenDriverSlot&) = delete;
    TweenDriverSlot& operator=(const TweenDriverSlot&) = delete;
    ~TweenDriverSlot() { Reset(); }

    TweenDriver* Get() const { return driver_; }
    explicit operator bool() const { return driver_ != nullptr; }
    TweenDriver* operator->() const { return driver_; }

    template <typename Driver, typename... Args>
    Driver& Emplace(Args&&... args) {
        Reset();
        Driver* driver;
        if constexpr (sizeof(Driver) <= kInlineSize && alignof(Driver) <= alignof(std::max_align_t)) {
            driver = new (storage_) Driver(std::forward<Args>(args)...);
        } else {
            driver = new Driver(std::forward<Args>(args)...);
        }
        driver_ = driver;
        return *driver;
    }

    void Reset() {
        if (!driver_)
            return;
        if (IsInline()) {
            driver_->~TweenDriver();
        } else {
            delete driver_;
        }
        driver_ = nullptr;
    }

private:
    bool IsInline() const { return static_cast<const void*>(driver_) == static_cast<const void*>(storage_); }

    alignas(std::max_align_t) std::byte storage_[kInlineSize];
    TweenDriver* driver_ = nullptr;
};

template <typename T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

// Value arithmetic shared by every driver: quaternions compose and take the shortest way, the rest add.
template <TweenValue T>
struct TweenMath {
    static T Relative(const T& start, const T& offset) { return start + offset; }
    static T At(const T& start, const T& end, float eased, int cycle) {
        return start + (end - start) * (eased + static_cast<float>(cycle));
    }
};

template <>
struct TweenMath<glm::quat> {
    static glm::quat Relative(const glm::quat& start, const glm::quat& offset) { return start * offset; }
    static glm::quat At(const glm::quat& start, const glm::quat& end, float eased, int cycle) {
        glm::quat base = start;
        if (cycle != 0)
            base = start * glm::pow(glm::inverse(start) * end, static_cast<float>(cycle));
        return glm::slerp(base, base * (glm::inverse(start) * end), eased);
    }
};

// Drives any property through a getter and a setter.
template <TweenValue T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Begin(bool relative) override {
        start_ = getter_();
        if (relative)
            end_ = TweenMath<T>::Relative(start_, end_);
    }
    void Apply(const TweenFrame& frame) override {
        setter_(TweenMath<T>::At(start_, end_, frame.eased, frame.cycle));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

}  // namespace platform
