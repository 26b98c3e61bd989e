/*
 * Connects coroutines to the scheduler through the RoutineState that a chain of nested routines
 * shares. Awaiting a routine hands it the parent's state and makes it the leaf, the frame to
 * resume next; when it ends, the parent becomes the leaf again and runs on at once. Awaiting a
 * WaitAwaiter stores the condition in that state and suspends, which returns control to whoever
 * resumed the leaf.
 */
#include "platform/time/Routine.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // Without a continuation this is the outermost routine, so its end is the end of the whole
    // chain.
    if (promise.state)
        promise.state->finished = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // As an engine would: report the error and end the whole routine; the game goes on.
    try {
        // Rethrows the exception being handled so that the catch clauses can tell its type.
        throw;
    } catch (const std::exception& error) {
        Log(std::string("Routine stopped by an error: ") + error.what());
    } catch (...) {
        Log("Routine stopped by an unknown error");
    }
    if (state)
        state->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) {
        state->leaf = child;
        state->wait = {};
    }
    // Returning the handle starts the child right away, without a trip through the scheduler.
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle routine) noexcept {
    if (RoutineState* state = routine.promise().state)
        state->wait = std::move(wait);
}

namespace {

WaitAwaiter Await(WaitKind kind, double seconds = 0, bool relative = false,
                  std::function<bool()> predicate = {}) {
    Wait wait;
    wait.kind = kind;
    wait.until = seconds;
    // When set, until holds a duration that RoutineScheduler::Resume turns into a deadline;
    // otherwise it is already a clock reading.
    wait.relative = relative;
    wait.predicate = std::move(predicate);
    return {std::move(wait)};
}

}  // namespace

WaitAwaiter NextFrame() {
    return Await(WaitKind::Frame);
}

WaitAwaiter WaitForSeconds(float seconds) {
    return Await(WaitKind::GameSeconds, seconds, true);
}

WaitAwaiter WaitForGameTime(double time) {
    return Await(WaitKind::GameSeconds, time);
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return Await(WaitKind::RealSeconds, seconds, true);
}

WaitAwaiter WaitForFixedUpdate() {
    return Await(WaitKind::FixedStep);
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return Await(WaitKind::While, 0, false, std::move(predicate));
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return WaitWhile([predicate = std::move(predicate)] { return !predicate(); });
}

}  // namespace platform
