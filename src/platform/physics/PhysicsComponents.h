#pragma once

namespace platform {

// Makes the colliders, rigid bodies and the character mover known to scene files.
void RegisterPhysicsComponents();

}  // namespace platform
