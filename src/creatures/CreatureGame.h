#pragma once

#include <glm/glm.hpp>

class PlayerController;

// The game-wide things the creatures reach for: the player through the game manager.
namespace CreatureGame {

PlayerController* Player();
// The player's world position, or the origin when there is no player.
glm::vec3 PlayerPosition();

}  // namespace CreatureGame
