#pragma once

namespace IdleFramework {

// Makes the save manager, saved entities and the scene's TestCompression known to scene files.
void RegisterPersistenceComponents();

}  // namespace IdleFramework
