/*
 * Keeps one heap-allocated state per started routine and resumes its leaf when its wait is over.
 * Start, both passes and Wake go through Resume, which turns a relative wait into a deadline and
 * releases a routine that has ended. Ending takes two stages: Release destroys the coroutine
 * frames, and Compact later drops the empty state, once no routine is running and no pass is
 * walking the list.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states_)
        Release(*state);
}

uint64_t RoutineScheduler::Start(Component& owner, Routine routine, const Clock& clock) {
    if (!routine.IsValid())
        return 0;
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = &owner;
    state->root = routine.ReleaseHandle();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // This reference survives growth of states_, since each state has its own allocation; the
    // resumed routine may itself start others.
    RoutineState& started = *state;
    states_.push_back(std::move(state));
    ++owner.routineCount_;
    Resume(started, clock);
    return started.finished || started.stopped ? 0 : started.id;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& state : states_) {
        if (state->id == id && !state->stopped) {
            state->stopped = true;
            needsCompaction_ = true;
            // A routine that stops itself is still executing in its frame, so Resume releases it
            // after it has suspended.
            if (state.get() != running_)
                Release(*state);
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // The count spares a component without routines the search through the list.
    if (owner.routineCount_ == 0)
        return;
    for (auto& state : states_) {
        if (state->owner == &owner && !state->stopped) {
            state->stopped = true;
            needsCompaction_ = true;
            if (state.get() != running_)
                Release(*state);
        }
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state, const Clock& clock) const {
    const Wait& wait = state.wait;
    switch (wait.kind) {
        case WaitKind::Frame:
            return true;
        case WaitKind::GameSeconds:
            // The tolerance absorbs rounding in the clock: a deadline of 10.5 is already met at
            // 10.4999995.
            return clock.Time() + kTimeEpsilon >= wait.until;
        case WaitKind::RealSeconds:
            return clock.RealtimeSinceStartup() + kTimeEpsilon >= wait.until;
        case WaitKind::FixedStep:
            // This wait is ended by ResumeFixedStep, not by the frame pass.
            return false;
        case WaitKind::While:
            return !wait.predicate || !wait.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeFrame(const Clock& clock) {
    // Routines started during this pass have already run to their first wait; they resume next frame.
    inPass_ = true;
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (state.stopped || state.finished)
            continue;
        if (IsDue(state, clock))
            Resume(state, clock);
    }
    inPass_ = false;
    Compact();
}

void RoutineScheduler::ResumeFixedStep(const Clock& clock) {
    inPass_ = true;
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (!state.stopped && !state.finished && state.wait.kind == WaitKind::FixedStep)
            Resume(state, clock);
    }
    inPass_ = false;
    Compact();
}

void RoutineScheduler::Wake(uint64_t routine, uint64_t wakeKey, const Clock& clock) {
    if (wakeKey == 0)
        return;
    const auto found = std::find_if(states_.begin(), states_.end(),
                                    [routine](const auto& state) { return state->id == routine; });
    if (found == states_.end())
        return;
    RoutineState& state = **found;
    if (state.stopped || state.finished || state.wait.wakeKey != wakeKey)
        return;
    Resume(state, clock);
    Compact();
}

void RoutineScheduler::Resume(RoutineState& state, const Clock& clock) {
    // Resumes nest when a routine starts or wakes another, so the outer one is put back
    // afterwards.
    RoutineState* outer = running_;
    running_ = &state;
    // The wait is over however it ended: a late Wake with its key must not resume the routine again.
    state.wait.wakeKey = 0;
    state.leaf.resume();
    running_ = outer;
    // The resumed code has just stored its next wait, so the deadline counts from this moment: 0.5
    // seconds asked for at time 10 gives 10.5.
    if (state.wait.relative) {
        const double now =
            state.wait.kind == WaitKind::RealSeconds ? clock.RealtimeSinceStartup() : clock.Time();
        state.wait.until += now;
        state.wait.relative = false;
    }
    if (state.finished || state.stopped) {
        state.stopped = true;
        needsCompaction_ = true;
        Release(state);
    }
}

void RoutineScheduler::Release(RoutineState& state) {
    // An empty root means the routine was already released; returning keeps the owner's count from
    // being lowered twice.
    if (!state.root)
        return;
    // Destroying the outermost frame destroys the awaited inner routines it holds.
    state.root.destroy();
    state.root = {};
    state.leaf = {};
    state.wait.predicate = nullptr;
    // Pairs with the increment in Start; the owner must still be alive here.
    if (state.owner)
        --state.owner->routineCount_;
}

void RoutineScheduler::Compact() {
    // needsCompaction_ stays set on an early return, so a later call does the work. Erasing inside
    // a nested Resume could free a state that a caller still refers to.
    if (!needsCompaction_ || running_ || inPass_)
        return;
    std::erase_if(states_, [](const auto& state) { return state->stopped && !state->root; });
    needsCompaction_ = false;
}

}  // namespace platform
