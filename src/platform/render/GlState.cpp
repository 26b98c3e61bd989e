/*
 * Thin wrappers that set OpenGL state; they need a current context, and what they set stays until
 * changed.
 */
#include "platform/render/GlState.h"

#include "platform/render/Gl.h"

namespace platform {

void EnableAlphaBlending() {
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so coverage adds up: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetBackFaceCulling(bool cull) {
    // Front faces wind clockwise as seen, as in left-handed engines.
    if (cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void FloatAttribute(unsigned index, int components, int stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

}  // namespace platform
