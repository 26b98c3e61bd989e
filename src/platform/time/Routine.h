#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/time/Coroutine.h"

namespace platform {

struct RoutineState;

// A timed routine: a C++20 coroutine that waits between its steps.
//
//   Routine Blink(Component& self) {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Other();          // runs another routine to its end
//   }
//
// Start it with Component::StartRoutine; it runs at once up to its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    Handle ReleaseHandle() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a step of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind { Frame, GameSeconds, RealSeconds, FixedStep, While };

// The condition a routine waits on, kept in its state so the scheduler can test it without resuming.
struct Wait {
    WaitKind kind = WaitKind::Frame;
    double until = 0;  // seconds from the moment of waiting until the scheduler fixes the deadline
    bool relative = false;
    std::function<bool()> predicate;  // for While: stay suspended while it answers true
    uint64_t wakeKey = 0;             // non-zero: RoutineScheduler::Wake with this key may end it early
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
WaitAwaiter NextFrame();
// Resumes once this many seconds of game time (following the time scale) have passed.
WaitAwaiter WaitForSeconds(float seconds);
// Resumes once the game clock reads this time: a wait measured from an earlier moment of the routine.
WaitAwaiter WaitForGameTime(double time);
// Resumes once this many seconds of real time have passed (simulated time in a headless run).
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes after the next physics step.
WaitAwaiter WaitForFixedUpdate();
// Stays suspended while the predicate holds; resumes on the first frame it answers false.
WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Stays suspended until the predicate holds.
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace platform
