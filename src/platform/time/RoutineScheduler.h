#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Coroutine.h"
#include "platform/time/Routine.h"

namespace platform {

class Clock;
class Component;

// One running routine: its outermost coroutine, the innermost one currently waiting, and its wait.
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    coro::coroutine_handle<> leaf;
    Wait wait;
    bool finished = false;
    bool stopped = false;
};

// Runs the timed routines of every component. Main thread only.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns 0 when it finished without waiting.
    uint64_t Start(Component& owner, Routine routine, const Clock& clock);
    void Stop(uint64_t id);
    void StopAll(const Component& owner);

    // Resumes the routines whose frame, time or predicate wait is over.
    void ResumeFrame(const Clock& clock);
    // Resumes the routines waiting for a physics step.
    void ResumeFixedStep(const Clock& clock);

    // A key for a wait that something outside the scheduler may end (Wait::wakeKey).
    uint64_t NewWakeKey() { return nextWakeKey_++; }
    // Resumes the routine at once, here and now, if it still waits with this key; else does nothing.
    void Wake(uint64_t routine, uint64_t wakeKey, const Clock& clock);

    size_t RunningCount() const { return states_.size(); }

private:
    void Resume(RoutineState& state, const Clock& clock);
    bool IsDue(const RoutineState& state, const Clock& clock) const;
    void Release(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> states_;
    RoutineState* running_ = nullptr;
    uint64_t nextId_ = 1;
    uint64_t nextWakeKey_ = 1;
    bool inPass_ = false;  // the frame and fixed-step passes walk states_ by index: no compaction meanwhile
    bool needsCompaction_ = false;
};

}  // namespace platform
