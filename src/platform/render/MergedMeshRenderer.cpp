/*
 * Keeps a list of placed, coloured meshes together with what a renderer needs to merge them: a
 * bounding sphere, a scale per part and a version number. New parts or a changed growth raise the
 * version, and the scales follow from the growth on request, so nothing here is touched per frame.
 */
#include "platform/render/MergedMeshRenderer.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/mesh/Mesh.h"
#include "platform/tween/Ease.h"

namespace platform {

namespace {

std::atomic<uint64_t> nextMergedId{1};

// The corners of the box of a mesh's bounds, placed.
void ExtendBounds(const Mesh& mesh, const glm::mat4& placement, glm::vec3& low, glm::vec3& high) {
    const glm::vec3 min = mesh.BoundsMin();
    const glm::vec3 max = mesh.BoundsMax();
    // Each bit of corner picks min or max on one axis, so 5 (binary 101) is max x, min y, max z.
    // All eight are needed because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                              (corner & 4) ? max.z : min.z);
        const glm::vec3 placed(placement * glm::vec4(local, 1.0f));
        low = glm::min(low, placed);
        high = glm::max(high, placed);
    }
}

}  // namespace

MergedMeshRenderer::MergedMeshRenderer() : id_(nextMergedId++) {}

void MergedMeshRenderer::SetParts(std::vector<Part> parts) {
    parts_ = std::move(parts);
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Part& part : parts_) {
        if (part.mesh)
            ExtendBounds(*part.mesh, part.placement, low, high);
    }
    // The overshoot of a growing part stays inside a tenth more.
    boundsCentre_ = parts_.empty() ? glm::vec3(0.0f) : (low + high) * 0.5f;
    boundsRadius_ = parts_.empty() ? 0.0f : glm::length(high - low) * 0.5f * 1.1f;
    ++version_;
}

void MergedMeshRenderer::SetGrowth(float growth) {
    growth = std::clamp(growth, 0.0f, 1.0f);
    // An unchanged growth leaves the version alone, which spares a needless merge.
    if (growth == growth_)
        return;
    growth_ = growth;
    ++version_;
}

float MergedMeshRenderer::ScaleOf(const Part& part) const {
    if (growth_ >= 1.0f)
        return 1.0f;
    // With growth 0.5 and growStart 0.3, t is 0.2 / 0.35, about 0.57.
    const float t = std::clamp((growth_ - part.growStart) / GrowSpan(), 0.0f, 1.0f);
    return t <= 0.0f ? 0.0f : EvaluateEase(Ease::OutBack, t);
}

}  // namespace platform
