#pragma once

namespace platform {

// Placeholder until the tweening service lands.
class TweenService {
public:
    void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    void KillAll() {}
};

}  // namespace platform
