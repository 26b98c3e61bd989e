#pragma once

namespace IdleFramework {

// Makes the economy's components and data assets known to scene files.
void RegisterIdleComponents();

}  // namespace IdleFramework
