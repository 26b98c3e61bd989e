#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

class Mesh;

// Many small meshes placed in its object's space, each in its own colour, drawn as one mesh: for scenery
// that seldom changes, which the renderer merges once and keeps on the GPU instead of merging every piece
// again each frame. The merge is redone only when the parts, the growth or the object's placement change.
// Parts can grow in: each shows scaled about its pivot by how far the growth has passed its start. Without
// a window it keeps its parts and nothing is merged.
class MergedMeshRenderer : public Component, public Listed<MergedMeshRenderer> {
public:
    struct Part {
        std::shared_ptr<Mesh> mesh;
        glm::mat4 placement{1.0f};  // in the object's space
        glm::vec4 color{1.0f};
        glm::vec3 pivot{0.0f};   // the point it grows from, in the object's space
        float growStart = 0.0f;  // the growth at which it starts to show, from 0 to 1 - GrowSpan()
    };

    MergedMeshRenderer();

    const std::vector<Part>& Parts() const { return parts_; }
    void SetParts(std::vector<Part> parts);

    // From 0 (no part shows) to 1 (every part at full size).
    float Growth() const { return growth_; }
    void SetGrowth(float growth);
    // The share of the growth over which one part grows from nothing to its size.
    static constexpr float GrowSpan() { return 0.35f; }
    // A part's size at the current growth: 0 before its start, overshooting a little, then 1.
    float ScaleOf(const Part& part) const;

    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool casts) { castsShadows_ = casts; }

    // The sphere around every part at full size, in the object's space.
    glm::vec3 BoundsCentre() const { return boundsCentre_; }
    float BoundsRadius() const { return boundsRadius_; }

    // Changes with the parts and the growth; the renderer merges again when it does.
    uint64_t Version() const { return version_; }
    // A process-wide id the renderer keys its merged copy by (addresses get reused).
    uint64_t Id() const { return id_; }

private:
    std::vector<Part> parts_;
    float growth_ = 1.0f;
    bool castsShadows_ = true;
    glm::vec3 boundsCentre_{0.0f};
    float boundsRadius_ = 0.0f;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace platform
