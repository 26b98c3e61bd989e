/*
 * Both calls look the player up afresh and keep no pointer to it between calls.
 */
#include "creatures/CreatureGame.h"

#include "player/PlayerController.h"

namespace CreatureGame {

PlayerController* Player() {
    return PlayerController::Current();
}

glm::vec3 PlayerPosition() {
    const PlayerController* player = Player();
    return player ? player->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace CreatureGame
