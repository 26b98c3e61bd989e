/*
 * Picks destinations for creatures and the area masks that limit where they walk. The samplers and
 * the flee point choose a raw position first and then snap it to the navigation mesh through one
 * helper, which falls back to the starting position when nothing is found. Areas are looked up by
 * name on each call, and an unknown name is handled before its index is used in a shift.
 */
#include "creatures/CreatureNavigation.h"

#include <random>

#include "foundation/Extensions.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Transform.h"

namespace CreatureNavigation {

namespace {

constexpr const char* kWalkableArea = "Walkable";

glm::vec3 NearestOnMesh(glm::vec3 point, glm::vec3 fallback, float distance, int areaMask) {
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(point, distance, areaMask, hit))
        return hit.position;
    return fallback;
}

// Index 3 becomes the mask 8; a negative index becomes the mask of all areas.
int MaskOfIndex(int areaIndex) {
    return areaIndex < 0 ? platform::NavMesh::AllAreas : 1 << areaIndex;
}

}  // namespace

int WildAreaMask() {
    return platform::NavMesh::AllAreas & ~(1 << kLabFloorArea);
}

// An unknown walkable area adds no bit, which leaves the lab floor's bit, 16, alone.
int GroundAreaMask() {
    const int walkable = platform::NavMesh::GetAreaFromName(kWalkableArea);
    return (walkable < 0 ? 0 : 1 << walkable) | 1 << kLabFloorArea;
}

// An empty or reversed range gives min, since the distribution needs min to be no greater than
// max.
float RandomRange(float min, float max) {
    if (max <= min)
        return min;
    return std::uniform_real_distribution<float>(min, max)(IdleFramework::Extensions::rng());
}

int RandomIdleValue() {
    return std::uniform_int_distribution<int>(0, 1)(IdleFramework::Extensions::rng());
}

glm::vec3 SamplePointByArea(glm::vec3 origin, float distance, std::string_view areaName) {
    const int area = platform::NavMesh::GetAreaFromName(areaName);
    if (area < 0)
        return origin;
    // The offset and the snap may each cover the full distance, so with a distance of 5 the result
    // can lie up to 10 from the origin.
    return NearestOnMesh(origin + IdleFramework::Extensions::InsideUnitSphere() * distance, origin, distance,
                         1 << area);
}

glm::vec3 SamplePointByAreaIndex(glm::vec3 origin, float distance, int areaIndex) {
    return NearestOnMesh(origin + IdleFramework::Extensions::InsideUnitSphere() * distance, origin, distance,
                         MaskOfIndex(areaIndex));
}

glm::vec3 FleePoint(glm::vec3 creature, glm::vec3 player, float fleeingDistance, float fleeingAngle) {
    // Flat, so a player standing higher or lower does not tip the flee point into the ground.
    glm::vec3 away = creature - player;
    away.y = 0;
    // Standing on the same spot gives no direction to flee in, so a fixed one is used.
    if (glm::dot(away, away) < 1e-10f)
        away = {0, 0, 1};
    // The turn points the rotation back at the player and the subtraction below reverses it again.
    // A flee angle of 60 gives turns from 150 to 210 degrees, so the target lies within 30 degrees
    // of straight away.
    const float turn = 180.0f + RandomRange(-fleeingAngle / 2, fleeingAngle / 2);
    const glm::quat rotation =
        glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * platform::LookRotation(away);
    const glm::vec3 target = creature - rotation * glm::vec3(0, 0, fleeingDistance);
    const int area = platform::NavMesh::GetAreaFromName(kWalkableArea);
    if (area < 0)
        return creature;
    return NearestOnMesh(target, creature, fleeingDistance, 1 << area);
}

std::optional<glm::vec3> WayBackToGround(glm::vec3 position, float distance) {
    // An agent stands on the mesh, so a little slack is enough to tell the ground from a raised floor.
    constexpr float kOnGround = 0.1f;
    const int area = platform::NavMesh::GetAreaFromName(kWalkableArea);
    platform::NavMeshHit ground;
    // The narrow search must fail and the wide one succeed. The wide one runs last, so ground
    // holds its hit.
    if (area < 0 || platform::NavMesh::SamplePosition(position, kOnGround, 1 << area, ground) ||
        !platform::NavMesh::SamplePosition(position, distance, 1 << area, ground))
        return std::nullopt;
    return ground.position;
}

}  // namespace CreatureNavigation
