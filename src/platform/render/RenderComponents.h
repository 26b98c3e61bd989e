#pragma once

namespace platform {

// Makes the mesh renderers, cameras, the light and particle effects known to scene files.
void RegisterRenderComponents();

}  // namespace platform
