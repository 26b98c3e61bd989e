#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/EngineService.h"

namespace platform {
class Engine;
}

namespace IdleFramework {

// How this engine run's saves are going. It lives with the engine, not the scene, so the headless report
// can read it after the quit save, and the overlay can warn while progress is not being saved.
class SaveHealth : public platform::EngineService {
public:
    static SaveHealth& Of(platform::Engine& engine);
    // That of the current engine.
    static SaveHealth& Current();

    void Failed(std::string reason) {
        ++failures_;
        reason_ = reason.empty() ? "unknown error" : std::move(reason);
    }
    void Stored() { reason_.clear(); }

    // Whether the latest attempt to store the progress failed.
    bool Failing() const { return !reason_.empty(); }
    // Why the latest attempt failed; empty while saves go through.
    const std::string& Reason() const { return reason_; }
    // Attempts to store the progress that failed during the run.
    std::uint64_t Failures() const { return failures_; }

private:
    std::string reason_;
    std::uint64_t failures_ = 0;
};

}  // namespace IdleFramework
