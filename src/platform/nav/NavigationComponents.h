#pragma once

namespace platform {

// Makes the navigation-mesh sources known to scene files.
void RegisterNavigationComponents();

}  // namespace platform
