/*
 * Pairs each renderer program with its embedded vertex and fragment sources. The two lit programs
 * share one fragment stage and the two shadow programs another, so instanced and merged variants
 * differ only in how their vertex stage is fed.
 */
#include "platform/render/RenderPrograms.h"

#include "platform/render/ShaderSources.h"

namespace platform {

ShaderProgram LinkProgram(RenderProgram program, ShadingLanguage language) {
    switch (program) {
        case RenderProgram::LitInstanced:
            return {"lit, instanced", shaders::kMeshVertex, shaders::kLitFragment, language};
        case RenderProgram::LitMerged:
            return {"lit, merged", shaders::kBatchVertex, shaders::kLitFragment, language};
        case RenderProgram::ShadowInstanced:
            return {"shadow, instanced", shaders::kShadowMeshVertex, shaders::kDepthFragment, language};
        case RenderProgram::ShadowMerged:
            return {"shadow, merged", shaders::kShadowBatchVertex, shaders::kDepthFragment, language};
        case RenderProgram::Ui:
            return {"ui", shaders::kUiVertex, shaders::kUiFragment, language};
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace platform
