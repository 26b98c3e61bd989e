/*
 * Lays a rope between two points as a row of cylinders along a sagging curve. Show is the way in:
 * it builds the pieces on first need, then places each on its own stretch of the curve at every
 * call that shows the rope. Destroy removes them from the scene, and a later showing builds new
 * ones.
 */
#include "creatures/Leash.h"

#include <algorithm>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {

constexpr glm::vec4 kRopeLight{0.86f, 0.66f, 0.38f, 1.0f};
constexpr glm::vec4 kRopeDark{0.62f, 0.44f, 0.22f, 1.0f};
// How far the middle of the rope hangs below the straight line, per metre of rope, and at most.
constexpr float kSagPerMetre = 0.12f;
constexpr float kMostSag = 0.5f;

// The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay on collar and hand.
// A 2 m rope hangs 0.24 m at its middle; from about 4.2 m on, the limit of 0.5 holds.
glm::vec3 PointAlong(glm::vec3 from, glm::vec3 to, float sag, float t) {
    return glm::mix(from, to, t) - glm::vec3(0, sag * 4.0f * t * (1.0f - t), 0);
}

}  // namespace

void Leash::Build(platform::Scene& scene) {
    for (int i = 0; i < kSegments; ++i) {
        platform::SceneObject& piece = scene.CreateObject("Leash");
        auto& look = piece.AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cylinder,
                                                                i % 2 == 0 ? kRopeLight : kRopeDark);
        look.SetCastsShadows(false);
        piece.SetActive(false);
        segments.emplace_back(piece);
    }
}

void Leash::Show(platform::Scene& scene, bool show, glm::vec3 collar, glm::vec3 hand) {
    const float length = glm::distance(collar, hand);
    // Ends that meet give no direction to lay a rope along, so the rope counts as hidden.
    show = show && length > 1e-3f;
    if (!show && !shown)
        return;
    shown = show;
    if (segments.empty())
        Build(scene);
    const float sag = std::min(length * kSagPerMetre, kMostSag);
    for (size_t i = 0; i < segments.size(); ++i) {
        platform::SceneObject* piece = segments[i].Get();
        if (!piece)
            continue;
        piece->SetActive(show);
        if (!show)
            continue;
        const float t0 = static_cast<float>(i) / kSegments;
        const float t1 = static_cast<float>(i + 1) / kSegments;
        const glm::vec3 a = PointAlong(collar, hand, sag, t0);
        const glm::vec3 b = PointAlong(collar, hand, sag, t1);
        const float pieceLength = glm::distance(a, b);
        if (pieceLength < 1e-5f)
            continue;
        // The cylinder stands along Y with height 2; a little longer than its stretch so the joints close.
        platform::Transform& placement = piece->GetTransform();
        placement.SetPositionAndRotation((a + b) * 0.5f,
                                         glm::rotation(glm::vec3(0, 1, 0), (b - a) / pieceLength));
        // Height 2 makes half the stretch the right scale; the extra 0.0225 lengthens each piece
        // by 0.045.
        placement.SetLocalScale({kThickness, pieceLength * 0.5f + kThickness * 0.25f, kThickness});
    }
}

void Leash::Destroy(platform::Scene& scene) {
    for (const auto& segment : segments) {
        if (platform::SceneObject* piece = segment.Get())
            scene.Destroy(*piece);
    }
    segments.clear();
}
