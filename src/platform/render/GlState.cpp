#include "platform/render/GlState.h"

#include "platform/render/Gl.h"

namespace platform {

void EnableAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace platform
