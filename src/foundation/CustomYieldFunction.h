#pragma once

#include <functional>
#include <utility>

#include "platform/time/Routine.h"

// A wait for timed routines: `co_await CustomYieldFunction(f)` stays suspended while f() answers true
// and resumes on the first frame on which it answers false.
struct CustomYieldFunction {
    std::function<bool()> func;

    explicit CustomYieldFunction(std::function<bool()> predicate) : func(std::move(predicate)) {}

    platform::WaitAwaiter operator co_await() const { return platform::WaitWhile(func); }
};
