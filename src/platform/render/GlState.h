#pragma once

#include <cstddef>

namespace platform {

// Ordinary see-through blending: colour by its alpha, and the framebuffer's alpha composited over.
void EnableAlphaBlending();

// Culls back faces, or draws both sides.
void SetBackFaceCulling(bool cull);

// Points vertex attribute index at components floats of each stride-byte record, from offset on, in the
// bound vertex array and array buffer.
void FloatAttribute(unsigned index, int components, int stride, size_t offset);

}  // namespace platform
