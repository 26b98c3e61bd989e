#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

// Random points on the navigation mesh for wandering and fleeing. Each answers the origin (the
// creature's own position) when the mesh has no point there, so the caller treats it as reached.
namespace CreatureNavigation {

// The lab's floor (lab.json), an area of its own so that wild creatures can leave it out: they stay
// outdoors; caught ones follow the player in, bought ones their customer out.
constexpr int kLabFloorArea = 4;
// The areas a wild creature walks: all but the lab's floor.
int WildAreaMask();
// The floor people walk, outdoors and in the lab, without the pens and displays beside it.
int GroundAreaMask();

float RandomRange(float min, float max);
// 0 or 1, uniformly: the idle animation values.
int RandomIdleValue();

glm::vec3 SamplePointByArea(glm::vec3 origin, float distance, std::string_view areaName);
// An index of -1 means every area.
glm::vec3 SamplePointByAreaIndex(glm::vec3 origin, float distance, int areaIndex);
// A point fleeingDistance from the creature, away from the player, within half the flee angle of
// straight away.
glm::vec3 FleePoint(glm::vec3 creature, glm::vec3 player, float fleeingDistance, float fleeingAngle);
// The nearest point of the walkable ground within distance of a position off it (a pen's floor, say);
// none when the position is on the ground already or no ground lies near.
std::optional<glm::vec3> WayBackToGround(glm::vec3 position, float distance);

}  // namespace CreatureNavigation
