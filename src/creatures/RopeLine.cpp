/*
 * Draws a rope as cylinders between neighbouring points. Start creates one segment fewer than
 * there are points, LateUpdate stretches segment i from point i to point i + 1, and OnDestroy
 * removes the segments, which are not children of the rope.
 */
#include "creatures/RopeLine.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

void RopeLine::Start() {
    // The segments stand at the root, so the rope's own (thrown, scaled) placement does not skew them.
    for (size_t i = 1; i < points.size(); ++i) {
        platform::SceneObject& segment = GetScene().CreateObject(GetSceneObject().Name() + " segment");
        segment.AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cylinder, color);
        segments.emplace_back(segment);
    }
    // Places the new segments at once, so none waits at its default placement for the next
    // LateUpdate.
    LateUpdate();
}

void RopeLine::LateUpdate() {
    // The segment count is fixed in Start, so points must not shrink afterwards or points[i + 1]
    // would run past the end.
    for (size_t i = 0; i < segments.size(); ++i) {
        platform::SceneObject* segment = segments[i].Get();
        const platform::SceneObject* from = points[i].Get();
        const platform::SceneObject* to = points[i + 1].Get();
        if (!segment)
            continue;
        if (!from || !to) {
            segment->SetActive(false);
            continue;
        }
        const glm::vec3 a = from->GetTransform().Position();
        const glm::vec3 b = to->GetTransform().Position();
        const float length = glm::distance(a, b);
        segment->SetActive(length > 1e-4f);
        // Coinciding points give no direction, and the division by length below would fail.
        if (length <= 1e-4f)
            continue;
        platform::Transform& placement = segment->GetTransform();
        // The cylinder stands along Y with height 2; lay it from a to b.
        const glm::quat rotation = glm::rotation(glm::vec3(0, 1, 0), (b - a) / length);
        placement.SetPositionAndRotation((a + b) * 0.5f, rotation);
        // Half the length, because the cylinder is 2 high: points 3 apart give a Y scale of 1.5.
        placement.SetLocalScale({thickness, length * 0.5f, thickness});
    }
}

void RopeLine::OnDestroy() {
    for (const auto& segment : segments) {
        if (platform::SceneObject* piece = segment.Get())
            GetScene().Destroy(*piece);
    }
}
