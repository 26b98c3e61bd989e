/*
 * Start records where each foot rests and stands, and the other methods work from those arrays.
 * Each physics step smooths the body's motion, looks for the foot lagging most, writes the others
 * back to their recorded spots and, if no step is running, starts PerformStep as a routine that
 * spans several physics steps. The routine shares legMoving[0] and lastLegPositions with
 * FixedUpdate, and it alone records a new footing.
 */
#include "player/PetProceduralAnimation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace {

// Both vectors must have length one. Scalar 1 + cosine with the cross product, normalised, is the
// half-angle quaternion: for a right angle (1, axis) becomes (0.7071, 0.7071 axis), a 90 degree
// turn.
glm::quat TiltOnto(glm::vec3 from, glm::vec3 to) {
    const float cosine = glm::dot(from, to);
    if (cosine > 0.999999f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f)
        return glm::quat(1, 0, 0, 0);  // upside down: no single shortest turn; leave it be
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

std::pair<glm::vec3, glm::vec3> PetProceduralAnimation::MatchToSurfaceFromAbove(glm::vec3 point,
                                                                                float halfRange,
                                                                                glm::vec3 up) {
    RaycastHit hit;
    if (Physics::Raycast(point + up * halfRange, -up, 2.0f * halfRange, Physics::kAllLayers,
                         QueryTriggerInteraction::UseGlobal, hit))
        return {hit.point, hit.normal};
    return {point, glm::vec3(0.0f)};
}

void PetProceduralAnimation::Start() {
    const Transform& body = GetTransform();
    lastBodyUp = body.Up();
    nbLegs = static_cast<int>(legTargets.size());
    defaultLegPositions.assign(nbLegs, glm::vec3(0.0f));
    lastLegPositions.assign(nbLegs, glm::vec3(0.0f));
    legMoving.assign(std::max(nbLegs, 1), false);
    for (int i = 0; i < nbLegs; ++i) {
        if (const SceneObject* target = legTargets[i].Get()) {
            // Read in the space of the target's parent but later put through the body's own
            // TransformPoint, so the two agree when the targets are direct children of this
            // object.
            defaultLegPositions[i] = target->GetTransform().LocalPosition();
            lastLegPositions[i] = target->GetTransform().Position();
        }
    }
    lastBodyPos = body.Position();
}

void PetProceduralAnimation::SmoothVelocity(glm::vec3 bodyPosition) {
    const float weight = static_cast<float>(smoothness);
    // This is displacement per physics step, not per second. With smoothness 1, a move of 0.1
    // after a velocity of 0.02 gives 0.06.
    velocity = ((bodyPosition - lastBodyPos) + lastVelocity * weight) / (weight + 1.0f);
    // A body at rest keeps its last tiny drift, so the feet never think it stopped on the spot.
    if (glm::length(velocity) < kMinVelocity)
        velocity = lastVelocity;
    else
        lastVelocity = velocity;
}

int PetProceduralAnimation::LegToMove(std::vector<glm::vec3>& desired) const {
    const Transform& body = GetTransform();
    const glm::vec3 up = body.Up();
    int leg = -1;
    float largest = stepSize;
    for (int i = 0; i < nbLegs; ++i) {
        desired[i] = body.TransformPoint(defaultLegPositions[i]);
        glm::vec3 lag = desired[i] + velocity * velocityMultiplier - lastLegPositions[i];
        // Height is taken out of the lag, so uneven ground alone does not trigger a step.
        lag -= glm::dot(lag, up) * up;
        const float length = glm::length(lag);
        // Starting from stepSize makes -1 the answer when no foot lags further than that; on a tie
        // the lower index stays.
        if (length > largest) {
            largest = length;
            leg = i;
        }
    }
    return leg;
}

void PetProceduralAnimation::FixedUpdate() {
    if (nbLegs == 0)
        return;
    const Transform& body = GetTransform();
    SmoothVelocity(body.Position());

    desiredScratch.resize(nbLegs);
    const int leg = LegToMove(desiredScratch);
    for (int i = 0; i < nbLegs; ++i) {
        if (i == leg)
            continue;
        if (SceneObject* target = legTargets[i].Get())
            target->GetTransform().SetPosition(lastLegPositions[i]);
    }

    if (leg >= 0 && !legMoving[0]) {
        if (const SceneObject* foot = legTargets[leg].Get()) {
            const glm::vec3 desired = desiredScratch[leg];
            // At 0.04 per physics step and multiplier 15 the aim is 0.6, so a foot 1 unit behind
            // its rest point is sent 0.6 + 0.6 = 1.2 past it. The cap limits the first part only.
            const float aim = std::clamp(glm::length(velocity) * velocityMultiplier, 0.0f, kMaxAimFactor);
            const glm::vec3 target =
                desired + aim * (desired - foot->GetTransform().Position()) + velocity * velocityMultiplier;
            const glm::vec3 ground = MatchToSurfaceFromAbove(target, raycastRange, body.Up()).first;
            // Raised before the routine starts: with smoothness 0 the routine never waits, and a
            // flag raised after it had finished would block all further steps.
            legMoving[0] = true;
            StartRoutine(PerformStep(leg, ground));
        }
    }
    lastBodyPos = body.Position();
    if (nbLegs >= 4 && bodyOrientation)
        TiltBody();
}

void PetProceduralAnimation::TiltBody() {
    const auto footAt = [this](int i) {
        const SceneObject* target = legTargets[i].Get();
        return target ? target->GetTransform().Position() : lastLegPositions[i];
    };
    // The order of legTargets matters: feet 0 and 1 span one side, 2 and 3 the other, and swapping
    // two feet of a pair turns the normal upside down.
    const glm::vec3 sideA = footAt(0) - footAt(1);
    const glm::vec3 sideB = footAt(2) - footAt(3);
    const glm::vec3 cross = glm::cross(sideA, sideB);
    if (glm::dot(cross, cross) < 1e-12f)
        return;  // feet in a line give no plane to follow
    const glm::vec3 normal = glm::normalize(cross);
    const float blend = std::clamp(1.0f / (static_cast<float>(smoothness) + 1.0f), 0.0f, 1.0f);
    const glm::vec3 up = lastBodyUp + (normal - lastBodyUp) * blend;
    if (glm::dot(up, up) < 1e-12f)
        return;
    Transform& own = GetTransform();
    // Tilt by the least turn, so the heading the pet walks in survives.
    own.SetRotation(TiltOnto(own.Up(), glm::normalize(up)) * own.Rotation());
    lastBodyUp = up;
}

Routine PetProceduralAnimation::PerformStep(int index, glm::vec3 targetPoint) {
    const glm::vec3 start = lastLegPositions[index];
    for (int i = 1; i <= smoothness; ++i) {
        // Dividing by smoothness + 1 keeps the landing out of the loop: smoothness 1 gives only t
        // = 0.5, the top of the arc, and the line after the loop sets the foot down.
        const float t = static_cast<float>(i) / static_cast<float>(smoothness + 1);
        const glm::vec3 lift = GetTransform().Up() * (std::sin(t * glm::pi<float>()) * stepHeight);
        if (SceneObject* foot = legTargets[index].Get())
            foot->GetTransform().SetPosition(glm::mix(start, targetPoint, std::clamp(t, 0.0f, 1.0f)) + lift);
        co_await WaitForFixedUpdate();
    }
    if (SceneObject* foot = legTargets[index].Get())
        foot->GetTransform().SetPosition(targetPoint);
    // Until here the old footing stays on record, so the lag is measured from where the step
    // began.
    lastLegPositions[index] = targetPoint;
    legMoving[0] = false;
}
