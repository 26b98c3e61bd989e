#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

// Places a many-legged pet's feet: each foot target stays planted until the body has moved too far from
// it, then one foot at a time steps along an arc to ground found ahead; with four or more legs the body
// tilts to the plane of its feet. Works every physics step.
class PetProceduralAnimation : public platform::Component {
public:
    static constexpr float kMinVelocity = 2.5e-5f;
    static constexpr float kMaxAimFactor = 1.5f;

    static void Fields(platform::FieldList<PetProceduralAnimation>& f);

    // Foot targets (the points the legs reach for), one per leg.
    std::vector<platform::Ref<platform::SceneObject>> legTargets;
    // How far a foot may lag behind its rest point before it steps.
    float stepSize = 1;
    // Intermediate positions of a step; also the weight of the old velocity in the smoothing.
    int smoothness = 1;
    float stepHeight = 0.1f;
    // Tilt the body to the feet (four legs or more).
    bool bodyOrientation = true;
    // Half the length of the ground probe.
    float raycastRange = 1;
    // How many steps of displacement ahead the feet aim.
    float velocityMultiplier = 15;

    // (hit point, hit normal) of a probe from above down through point, or (point, zero) on a miss.
    static std::pair<glm::vec3, glm::vec3> MatchToSurfaceFromAbove(glm::vec3 point, float halfRange,
                                                                   glm::vec3 up);
    platform::Routine PerformStep(int index, glm::vec3 targetPoint);

    glm::vec3 Velocity() const { return velocity; }
    bool Stepping() const { return !legMoving.empty() && legMoving[0]; }
    const std::vector<glm::vec3>& LastLegPositions() const { return lastLegPositions; }

    void Start() override;
    void FixedUpdate() override;

private:
    void SmoothVelocity(glm::vec3 bodyPosition);
    int LegToMove(std::vector<glm::vec3>& desired) const;
    void TiltBody();

    std::vector<glm::vec3> defaultLegPositions;
    std::vector<glm::vec3> lastLegPositions;
    glm::vec3 lastBodyUp{0, 1, 0};
    // Its first entry is the one step-in-progress flag of the whole body.
    std::vector<bool> legMoving;
    int nbLegs = 0;
    glm::vec3 velocity{0.0f};
    glm::vec3 lastVelocity{0.0f};
    glm::vec3 lastBodyPos{0.0f};
    std::vector<glm::vec3> desiredScratch;
};
