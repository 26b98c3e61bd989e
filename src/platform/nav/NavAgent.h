#pragma once

#include <glm/glm.hpp>

#include "platform/nav/NavMeshTypes.h"
#include "platform/scene/Component.h"

namespace platform {

template <typename T>
class FieldList;

class NavigationWorld;

// The settings of an agent that the crowd simulation reads.
struct NavAgentSettings {
    float speed = 3.5f;         // units per second
    float acceleration = 8.0f;  // units per second squared
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // the agent stops this far short of its destination
    bool autoBraking = true;        // slow down in time to stop instead of arriving at full speed
    int areaMask = kNavAllAreas;    // the areas it walks on: its path, its steps and where it is placed
};

// A character that walks the navigation mesh in the shared crowd. The agent places its object: every frame
// it writes its crowd position into the Transform; a position set from outside is taken over only through
// Warp. It never turns its object; characters face their own way. A disabled agent is off the mesh and
// ignores destinations.
class NavAgent : public Component {
public:
    static void Fields(FieldList<NavAgent>& f);

    // False when the agent is disabled, off the mesh, or no mesh lies near position.
    bool SetDestination(glm::vec3 position);
    glm::vec3 Destination() const;
    // Forgets the destination; the agent slows to a stop.
    void ResetPath();
    // A stopped agent keeps its path but does not move along it.
    bool IsStopped() const;
    void SetIsStopped(bool stopped);

    // Moves the agent to the mesh point nearest position, dropping its path; false when none is near.
    bool Warp(glm::vec3 position);

    bool IsOnNavMesh() const;
    bool PathPending() const;
    bool HasPath() const;
    // Length of the path left to the destination; 0 without a path.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;

    const NavAgentSettings& Settings() const { return settings_; }
    float Speed() const { return settings_.speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return settings_.acceleration; }
    void SetAcceleration(float acceleration);
    float Radius() const { return settings_.radius; }
    void SetRadius(float radius);
    float Height() const { return settings_.height; }
    void SetHeight(float height);
    float StoppingDistance() const { return settings_.stoppingDistance; }
    void SetStoppingDistance(float distance);
    bool AutoBraking() const { return settings_.autoBraking; }
    void SetAutoBraking(bool autoBraking);
    // An agent never steps onto an area outside its mask; a new mask replans the path it is on.
    int AreaMask() const { return settings_.areaMask; }
    void SetAreaMask(int areaMask);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SettingsChanged();

    NavAgentSettings settings_;
    NavigationWorld* world_ = nullptr;  // set while enabled
    PoolHandle handle_;
};

}  // namespace platform
