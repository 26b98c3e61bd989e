/*
 * Remembers the last two captured world placements of the active mesh renderers and the main
 * camera, and gives a placement blended between them for drawing. Capture runs once per step and
 * shifts each entry's current placement to previous; Blended then reads the entries without
 * changing them. Entries are keyed by the transform's address and checked against the owner's id,
 * as an address can be reused by another object.
 */
#include "platform/render/PoseHistory.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// Farther than this in one step is a jump (a respawn, a warp), shown at once rather than swept through.
constexpr float kJumpDistance = 3.0f;

// Splits both matrices into scale, rotation and position and blends each by itself, because mixing
// the matrices directly would shrink an object while it turns.
glm::mat4 Interpolate(const glm::mat4& from, const glm::mat4& to, float blend) {
    glm::vec3 fromScale, toScale;
    glm::mat3 fromAxes(from), toAxes(to);
    for (int axis = 0; axis < 3; ++axis) {
        fromScale[axis] = glm::length(fromAxes[axis]);
        toScale[axis] = glm::length(toAxes[axis]);
        if (fromScale[axis] <= 0.0f || toScale[axis] <= 0.0f)
            return to;  // a flattened placement has no rotation to blend
        fromAxes[axis] /= fromScale[axis];
        toAxes[axis] /= toScale[axis];
    }
    const glm::quat rotation = glm::slerp(glm::quat_cast(fromAxes), glm::quat_cast(toAxes), blend);
    const glm::vec3 scale = glm::mix(fromScale, toScale, blend);
    glm::mat4 result = glm::mat4_cast(rotation);
    for (int axis = 0; axis < 3; ++axis)
        result[axis] *= scale[axis];
    result[3] = glm::mix(from[3], to[3], blend);
    return result;
}

}  // namespace

void PoseHistory::Capture(const Scene& scene) {
    // Raised before recording, so that entries stamped with this number are the ones seen in this
    // step.
    ++step_;
    for (const MeshRenderer* renderer : scene.Live().Of<MeshRenderer>()) {
        if (renderer->IsActiveAndEnabled())
            Record(renderer->GetTransform());
    }
    if (const Camera* camera = Camera::Main())
        Record(camera->GetTransform());
    // What was not seen this step is gone or hidden; it starts afresh when it shows again.
    std::erase_if(entries_, [this](const auto& entry) { return entry.second.step != step_; });
}

void PoseHistory::Record(const Transform& transform) {
    const glm::mat4& live = transform.LocalToWorldMatrix();
    const ObjectId owner = transform.Owner().Id();
    Entry& entry = entries_[&transform];
    // An entry stamped 7 continues in step 8 if the owner matches. Otherwise previous is set to
    // the live placement too, so a new object appears in place instead of sliding in.
    const bool seenLastStep = entry.step + 1 == step_ && entry.owner == owner;
    entry.previous = seenLastStep ? entry.current : live;
    entry.current = live;
    entry.owner = owner;
    entry.step = step_;
}

void PoseHistory::Clear() {
    entries_.clear();
}

glm::mat4 PoseHistory::Blended(const Transform& transform) const {
    const auto found = entries_.find(&transform);
    // Without a matching entry the live placement is used unblended.
    if (found == entries_.end() || found->second.owner != transform.Owner().Id())
        return transform.LocalToWorldMatrix();
    const Entry& entry = found->second;
    if (blend_ >= 1.0f || entry.previous == entry.current)
        return entry.current;
    // Only the positions are compared: a move of 2 units in a step is blended, one of 4 shows its
    // end at once.
    if (glm::distance(glm::vec3(entry.previous[3]), glm::vec3(entry.current[3])) > kJumpDistance)
        return entry.current;
    return Interpolate(entry.previous, entry.current, blend_);
}

}  // namespace platform
