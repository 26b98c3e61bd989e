/*
 * Looks the player up through the game manager on each call, so no pointer is kept that could go
 * stale.
 */
#include "creatures/CreatureGame.h"

#include "foundation/GameManager.h"
#include "player/PlayerController.h"

namespace CreatureGame {

// Null when there is no game manager, so callers have to check.
PlayerController* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->Player<PlayerController>() : nullptr;
}

glm::vec3 PlayerPosition() {
    const PlayerController* player = Player();
    return player ? player->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace CreatureGame
