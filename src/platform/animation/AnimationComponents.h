#pragma once

namespace platform {

// Makes the animation controller known to scene files.
void RegisterAnimationComponents();

}  // namespace platform
