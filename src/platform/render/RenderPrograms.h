#pragma once

#include "platform/render/ShaderProgram.h"

namespace platform {

// The programs the renderer links. Each has one source per stage, which serves every shading language.
enum class RenderProgram {
    LitInstanced,     // the frame's instanced meshes
    LitMerged,        // the frame's merged meshes
    ShadowInstanced,  // the shadow map's instanced casters
    ShadowMerged,     // the shadow map's merged casters
    Ui,               // text, images and panels, in the world and on the screen
};
inline constexpr RenderProgram kRenderPrograms[] = {RenderProgram::LitInstanced, RenderProgram::LitMerged,
                                                    RenderProgram::ShadowInstanced,
                                                    RenderProgram::ShadowMerged, RenderProgram::Ui};

// Builds the program from its embedded sources for the language given (by default the current context's).
ShaderProgram LinkProgram(RenderProgram program, ShadingLanguage language = CurrentShadingLanguage());

}  // namespace platform
