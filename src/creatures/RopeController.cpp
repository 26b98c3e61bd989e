/*
 * Moves one end of a rope from its resting place to a caught creature, then destroys the whole
 * rope object. StartRopeAnimation stores the creature and starts the routine that does this frame
 * by frame. Destruction leads to OnDestroy, which shows the player's second hand rope again.
 */
#include "creatures/RopeController.h"

#include <algorithm>

#include "creatures/CreatureGame.h"
#include "creatures/CreatureStateController.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

void RopeController::StartRopeAnimation(CreatureStateController& caught) {
    if (creature)
        return;
    GetTransform().SetLocalScale(glm::vec3(scale));
    creature = &caught;
    StartRoutine(RopeAnimation());
}

platform::Routine RopeController::RopeAnimation() {
    platform::SceneObject* end = target.Get();
    const glm::vec3 start = end ? end->GetTransform().Position() : GetTransform().Position();
    float percent = 0;
    for (;;) {
        const CreatureStateController* caught = creature.Get();
        // If the creature or the end is gone, the end stops moving but percent still grows, so the
        // rope is removed on time.
        if (end && target && caught) {
            const glm::vec3 goal = caught->GetTransform().Position();
            end->GetTransform().SetPosition(glm::mix(start, goal, std::clamp(percent, 0.0f, 1.0f)));
        }
        co_await platform::NextFrame();
        percent += platform::Time::deltaTime() * speed;
        // Between 1 and 1.2 the clamp keeps the end on the creature: at speed 2 it arrives after
        // 0.5 seconds and the rope goes after about 0.6.
        if (percent > kLifetimePercent) {
            GetScene().Destroy(GetSceneObject());
            co_return;
        }
    }
}

void RopeController::OnDestroy() {
    const PlayerController* player = CreatureGame::Player();
    if (!player)
        return;
    const auto& handRope = player->Rope();
    if (handRope.size() >= 2 && handRope[1])
        handRope[1]->SetActive(true);
}
