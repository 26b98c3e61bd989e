/*
 * Prepares a Detour crowd and translates an agent's settings into the parameters Detour steers by.
 * The two functions meet at index 0: InitCrowd sets up query filter 0 and avoidance profile 0, and
 * CrowdAgentParams makes each agent use exactly those, so an index changed in one must change in
 * the other.
 */
#include "platform/nav/NavCrowd.h"

namespace platform {

void InitCrowd(dtCrowd& crowd, int capacity, float maxAgentRadius, dtNavMesh* mesh) {
    crowd.init(capacity, maxAgentRadius, mesh);
    // All 16 flag bits are accepted, so the crowd walks on polygons of any area.
    crowd.getEditableFilter(0)->setIncludeFlags(0xffff);
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    // Coarse sampling: a crowd of a few hundred fits the frame, and characters need no finer dodging.
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
}

dtCrowdAgentParams CrowdAgentParams(const NavAgentSettings& settings) {
    dtCrowdAgentParams params{};
    params.radius = settings.radius;
    params.height = settings.height;
    params.maxAcceleration = settings.acceleration;
    params.maxSpeed = settings.speed;
    // Other agents and walls count within six radii: a radius of 0.5 looks 3 units around.
    params.collisionQueryRange = settings.radius * 6.0f;
    params.pathOptimizationRange = settings.radius * 10.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

}  // namespace platform
