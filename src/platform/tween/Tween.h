#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/HandlePool.h"
#include "platform/tween/Ease.h"

namespace platform {

class SceneObject;
class TweenService;
class SequenceDriver;

// What a tween does at the end of each cycle but the last.
enum class LoopType : uint8_t {
    Restart,      // jump back to the start
    Yoyo,         // play the next cycle backwards
    Incremental,  // continue from the end, adding the same change again
};

// Names one tween of a service; a handle kept past the end of its tween is recognised as stale.
using TweenId = PoolHandle;

// A weak handle to a tween: cheap to copy and safe to keep after the tween ended or was killed, at
// which point every call does nothing and IsActive() is false. Must not outlive its service.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenService* service, TweenId id) : service_(service), id_(id) {}

    bool IsActive() const;
    // Active, started (or waiting out its delay) and not paused.
    bool IsPlaying() const;
    // Seconds of one cycle, or of every cycle when includeLoops (infinite loops: of one cycle).
    float Duration(bool includeLoops = true) const;
    // Seconds played, not counting the delay; within the current cycle unless includeLoops.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Stops the tween; completing it first puts it at its end and calls OnComplete. OnKill follows.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    TweenId Id() const { return id_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.service_ == b.service_ && a.id_ == b.id_;
    }

protected:
    friend class Sequence;
    friend class TweenService;
    friend struct TweenAwaiter;

    // Runs the action on the tween behind the handle; nothing happens for an empty or stale handle.
    template <typename Action>
    void WithRecord(Action&& action) const;

    void ApplyEase(Ease ease) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count, LoopType type) const;
    void ApplyRelative(bool relative) const;
    void ApplyIgnoreTimeScale(bool ignore) const;
    void ApplyTarget(const void* target) const;
    void ApplyLink(const SceneObject& object) const;
    enum class Event : uint8_t { Start, Update, StepComplete, Complete, Kill };
    void ApplyCallback(Event event, std::function<void()> callback) const;
    // Called right after OnComplete, beside it rather than in its place.
    void ApplyCompletionWake(std::function<void()> wake) const;

    TweenService* service_ = nullptr;
    TweenId id_;
};

// Chainable set-up shared by tweens and sequences; each setter returns the handle it was called on.
template <typename Self>
class TweenSetup : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return Me();
    }
    // Seconds to wait before the first cycle; only before the tween has started.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    // Number of cycles; -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return Me();
    }
    // The end value is an offset from the start value; only before the tween has started.
    Self& SetRelative(bool relative = true) {
        ApplyRelative(relative);
        return Me();
    }
    // True: the tween runs on unscaled time, ignoring both the engine's and the service's time scale.
    Self& SetUpdate(bool ignoreTimeScale) {
        ApplyIgnoreTimeScale(ignoreTimeScale);
        return Me();
    }
    // Files the tween under an id for TweenService::Kill(target).
    Self& SetTarget(const void* target) {
        ApplyTarget(target);
        return Me();
    }
    // Ties the tween to a scene object: once the object is destroyed the tween stops without calling back.
    Self& SetLink(const SceneObject& object) {
        ApplyLink(object);
        return Me();
    }

    Self& OnStart(std::function<void()> callback) { return On(Event::Start, std::move(callback)); }
    Self& OnUpdate(std::function<void()> callback) { return On(Event::Update, std::move(callback)); }
    Self& OnStepComplete(std::function<void()> callback) {
        return On(Event::StepComplete, std::move(callback));
    }
    Self& OnComplete(std::function<void()> callback) { return On(Event::Complete, std::move(callback)); }
    Self& OnKill(std::function<void()> callback) { return On(Event::Kill, std::move(callback)); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& On(Event event, std::function<void()> callback) {
        ApplyCallback(event, std::move(callback));
        return Me();
    }
};

class Tween final : public TweenSetup<Tween> {
public:
    using TweenSetup::TweenSetup;
};

// A timeline of tweens and callbacks, itself a tween. Build it in the frame it is created: once it
// has started it no longer changes. The tweens placed in it are driven by it alone (their own delay
// shifts their place, infinite loops count once) and a sequence placed in another cannot be changed.
// Its timeline runs linearly unless given an ease.
class Sequence final : public TweenSetup<Sequence> {
public:
    using TweenSetup::TweenSetup;

    Sequence& Append(const TweenHandle& tween);
    // Places the tween at the same time as the tween or callback placed last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atTime, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    operator Tween() const { return Tween(service_, id_); }

private:
    // The timeline while it may still change, else null.
    SequenceDriver* Editable() const;
};

}  // namespace platform
