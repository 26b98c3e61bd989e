#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/HandlePool.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace platform {

class SceneObject;
class Transform;
class SequenceDriver;

// Runs every tween of the game, once per frame after the late updates. A tween advances by the
// frame's game time times this service's own time scale, or by unscaled time when it asks to ignore
// time scales. Tweens created while the service updates (from a callback) start on the next update;
// tweens may be killed from anywhere, their own callbacks included. Main thread only.
class TweenService {
public:
    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without calling back (at quit the objects they call into are gone).
    void KillAll();

    void SetTimeScale(float scale) { timeScale_ = scale; }
    float TimeScale() const { return timeScale_; }

    // A tween of any property; start values are read when the tween starts.
    template <TweenValue T>
    Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
    // A number running from one value to another, handed to onValue on every update.
    Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls back once after delay seconds.
    Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    platform::Sequence Sequence();
    // Starts a tween over a driver of one's own, built in place from the arguments.
    template <typename Driver, typename... Args>
    Tween Start(float duration, Args&&... args);

    // Kills every tween filed under the target (tweens of a transform are filed under the transform,
    // and a scene object stands for its transform too). Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    int Kill(const Transform& transform, bool complete = false);
    int Kill(const SceneObject& object, bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens alive, those inside sequences included.
    int ActiveCount() const { return static_cast<int>(records_.Count()); }

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class SequenceDriver;

    struct Callbacks {
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
        // Routines waiting for the end (WaitForTween), woken right after onComplete.
        std::vector<std::function<void()>> completionWakes;
    };

    // The per-frame pass reads one of these per running tween, its driver included, in one place.
    struct Record {
        TweenDriverSlot driver;
        std::unique_ptr<Callbacks> callbacks;
        const void* target = nullptr;
        ObjectId link;
        float duration = 0.0f;
        float delay = 0.0f;
        float waited = 0.0f;    // of the delay
        float position = 0.0f;  // seconds played, all cycles
        int loops = 1;
        int completedLoops = 0;
        int cycle = 0;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool linked = false;
        bool begun = false;
        bool rendered = false;
        bool completed = false;
        bool relative = false;
        bool ignoreTimeScale = false;
        bool paused = false;
        bool nested = false;
        bool isSequence = false;
    };

    // Delays releasing killed tweens until no callback of theirs can still be running.
    class DispatchScope {
    public:
        explicit DispatchScope(TweenService& service);
        ~DispatchScope();

    private:
        TweenService& service_;
    };

    TweenId Create(float duration);
    Record* Find(TweenId id);
    const Record* Find(TweenId id) const;
    SequenceDriver* FindSequence(TweenId id);
    bool PlaceInSequence(TweenId sequence, float atTime, TweenId tween);

    // A record by its id, killed or not: the steps of a frame keep reading it after a callback killed it.
    Record& At(TweenId id) { return records_.IsAlive(id) ? *records_.Find(id) : *records_.Retired(id.index); }
    bool Alive(TweenId id) const { return records_.IsAlive(id); }
    void Advance(TweenId id, float delta);
    void BeginTween(TweenId id, bool fire);
    void Goto(TweenId id, float position, bool fire);
    void Render(Record& record, int cycle, float inCycle, bool fire);
    void Finish(TweenId id);
    void KillRecord(TweenId id, bool complete, bool notify);
    int KillMatching(const void* first, const void* second, bool complete);
    bool LinkBroken(const Record& record) const;
    void Fire(TweenId id, std::function<void()> Callbacks::*which);
    void FireComplete(TweenId id);
    void ReleaseDead();
    static float FullDuration(const Record& record);

    // Records never move: callbacks may add tweens while one is in use. A killed record is retired and
    // released once no callback of its own can still be running.
    HandlePool<Record> records_;
    std::vector<uint32_t> dead_;
    std::vector<uint32_t> releaseBatch_;
    std::vector<TweenId> active_;
    float timeScale_ = 1.0f;
    int dispatchDepth_ = 0;
    int staleEntries_ = 0;  // entries of active_ left behind by kills and nesting
    bool releasing_ = false;
};

template <typename Driver, typename... Args>
Tween TweenService::Start(float duration, Args&&... args) {
    const TweenId id = Create(duration);
    records_.Find(id)->driver.template Emplace<Driver>(std::forward<Args>(args)...);
    return Tween(this, id);
}

template <TweenValue T>
Tween TweenService::To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Start<ValueDriver<T>>(duration, std::move(getter), std::move(setter), end);
}

}  // namespace platform
