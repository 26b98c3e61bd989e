#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace app {

// Keeps one fingerprint of the game's state per game minute: the placement, activity and name of every
// scene object and the state of the game's random generators. Two runs with the same seed and input
// must give the same list; the first differing minute tells where to look when they do not.
class StateDigest final : public platform::EngineService {
public:
    explicit StateDigest(platform::Engine& engine);

    void EndFrame(float deltaTime) override;

    // The fingerprint of the state as it is now.
    static uint64_t Of(platform::Engine& engine);

    // Writes "minute,fingerprint" lines, the fingerprint in hexadecimal; false and a reason on failure.
    bool Write(const std::string& file, std::string& error) const;

private:
    platform::Engine& engine_;
    double start_ = 0;
    std::vector<uint64_t> minutes_;
};

}  // namespace app
