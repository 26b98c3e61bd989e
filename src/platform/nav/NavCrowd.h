#pragma once

#include <DetourCrowd.h>

#include "platform/nav/NavAgent.h"

namespace platform {

// Readies crowd on mesh for capacity agents no wider than maxAgentRadius, with the game's avoidance.
void InitCrowd(dtCrowd& crowd, int capacity, float maxAgentRadius, dtNavMesh* mesh);

// The crowd's parameters for an agent with these settings.
dtCrowdAgentParams CrowdAgentParams(const NavAgentSettings& settings);

}  // namespace platform
