#pragma once

namespace platform {

// Ordinary see-through blending: colour by its alpha, and the framebuffer's alpha composited over.
void EnableAlphaBlending();

}  // namespace platform
