/*
 * Declares a purely static front to the physics world, with default masks for the common queries.
 * Raycasts leave out the Ignore Raycast layer by default, while overlap queries take in every
 * layer. Overlaps come in two forms, one filling a buffer of the caller and one returning a
 * vector.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

// Queries and settings of the current engine's physics world, for game code that has no reference
// to it.
class Physics {
public:
    static constexpr int kAllLayers = ~0;
    // Clears bit 2 alone: 1 << 2 is 4, and ~4 keeps the other 31 layers.
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Takes no default arguments, so a caller who wants the hit has to state distance, mask and
    // trigger mode.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers, RaycastHit& out);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The buffer belongs to the caller and needs room for capacity pointers. A result equal to
    // capacity may mean that further overlaps were left out.
    static int OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** buffer, int capacity,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                  Collider** buffer, int capacity, int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Allocating forms for code that is not on a hot path.
    static std::vector<Collider*> OverlapSphere(
        glm::vec3 center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void SyncTransforms();
    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace platform
