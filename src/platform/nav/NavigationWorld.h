#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/EngineService.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/scene/HandlePool.h"

namespace platform {

class Engine;
class NavAgent;
class NavMeshSource;

// How the walkable geometry is turned into a mesh. Lengths in world units, the slope in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // ground closer than this to an edge or obstacle is left out
    float agentHeight = 2.0f;  // clearance needed under overhangs
    float maxClimb = 0.4f;     // highest step walked up
    float maxSlope = 45.0f;
    float cellSize = 0.25f;  // horizontal voxel size: finer follows outlines closer and builds slower
    float cellHeight = 0.1f;
    float minRegionSize = 1.0f;     // islands of ground smaller than this square are dropped
    float mergeRegionSize = 10.0f;  // regions smaller than this square merge into neighbours
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
};

// The navigation server of an engine: builds the navigation mesh with Recast from every enabled
// NavMeshSource, answers queries on it with Detour, and moves every enabled NavAgent in one DetourCrowd.
// The mesh is rebuilt at the end of a frame in which its geometry changed; agents keep their positions and
// destinations across a rebuild. The crowd moves in EndFrame, after the frame's destructions.
class NavigationWorld final : public EngineService {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The current engine's navigation, added to it on first use.
    static NavigationWorld& Get();
    static NavigationWorld& Get(Engine& engine);

    // Area names: 0 "Walkable", 1 "Not Walkable" (ground left out of the mesh), 2 "Jump"; the rest are free.
    int GetAreaFromName(std::string_view name) const;
    const std::string& AreaName(int area) const;
    void SetAreaName(int area, std::string name);

    const NavMeshBuildSettings& BuildSettings() const;
    void SetBuildSettings(const NavMeshBuildSettings& settings);

    // Builds the mesh now from every enabled source; otherwise it builds when first needed and after changes.
    void Bake();
    void MarkDirty();
    bool HasMesh() const;
    uint64_t BuildCount() const;

    // Nearest mesh point within maxDistance of point on an area of areaMask.
    bool SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit);
    // Nearest boundary of the mesh (an edge no agent can cross) from the mesh point under point.
    bool FindClosestEdge(glm::vec3 point, NavMeshHit& hit, int areaMask);
    NavMeshTriangulation CalculateTriangulation();

    void EndFrame(float deltaTime) override;

    // Used by the components. A stale handle (of an agent removed since) is refused: it changes nothing
    // and reads as an agent off the mesh.
    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    PoolHandle AddAgent(NavAgent& agent);
    void RemoveAgent(PoolHandle handle);
    void AgentSettingsChanged(PoolHandle handle);
    bool SetAgentDestination(PoolHandle handle, glm::vec3 destination);
    glm::vec3 AgentDestination(PoolHandle handle) const;
    void ResetAgentPath(PoolHandle handle);
    bool AgentIsStopped(PoolHandle handle) const;
    void SetAgentStopped(PoolHandle handle, bool stopped);
    bool WarpAgent(PoolHandle handle, glm::vec3 position);
    bool AgentIsOnNavMesh(PoolHandle handle);
    bool AgentPathPending(PoolHandle handle) const;
    bool AgentHasPath(PoolHandle handle) const;
    float AgentRemainingDistance(PoolHandle handle) const;
    glm::vec3 AgentVelocity(PoolHandle handle) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
