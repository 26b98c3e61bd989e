#pragma once

#include <memory>

namespace platform {
class Texture;
}  // namespace platform

// A padlock: a golden body with room for a number on it under a steel shackle, outlined dark so it reads
// on grass and sand. Drawn once and shared. Main thread only.
const std::shared_ptr<platform::Texture>& LockIcon();

// Where the body's centre lies, as a fraction of the icon's height below its middle: the number goes there.
constexpr float kLockIconBodyDrop = 0.16f;
