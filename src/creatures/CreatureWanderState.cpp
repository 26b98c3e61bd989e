/*
 * Drives a creature's stroll: walk to a random point, stand there for a drawn time, then pick
 * another. UpdateState runs this cycle from a destination and two timers, one for standing and one
 * for walking. It also hands over to fleeing, following or the enclosure when the capture or the
 * creature's flags call for it. While a hop to the ground is under way the update does nothing,
 * until the jump's completion callback clears the flag.
 */
#include "creatures/CreatureWanderState.h"

#include "creatures/CreatureCaptureController.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureEnclosureState.h"
#include "creatures/CreatureFleeingState.h"
#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// How far a stranded creature looks for the ground to hop down to, and how long the hop takes.
constexpr float kHopReach = 4.0f;
constexpr float kHopSeconds = 0.6f;

}  // namespace

void CreatureWanderState::Awake() {
    BaseCreatureState::Awake();
    // The creature's own position counts as already reached, so there is no walk towards the world
    // origin before a real point is drawn.
    destination = GetTransform().Position();
    captureController = GetSceneObject().GetComponentInParent<CreatureCaptureController>(true);
    if (CreatureStateController* creature = Character())
        creatureData = creature->CreatureData();
    wanderTimer = DrawWanderTime();
}

void CreatureWanderState::PickNewTarget() {
    // A hop replaces the new stroll target: the landing point has already become the destination.
    if (CreatureStateController* creature = Character(); creature && HopDownIfStranded(*creature))
        return;
    destination =
        CreatureNavigation::SamplePointByArea(GetTransform().Position(), kWanderDistance, "Walkable");
    wanderTimer = DrawWanderTime();
}

void CreatureWanderState::EnterState() {
    destination =
        CreatureNavigation::SamplePointByArea(GetTransform().Position(), kWanderDistance, "Walkable");
}

// No path leads off a pen's floor, so a wild creature there would walk its edge for good. The hop
// mirrors the one a caught creature makes into its pen: off the mesh, a jump, back on at the landing.
bool CreatureWanderState::HopDownIfStranded(CreatureStateController& creature) {
    // During a hop this answers true, so PickNewTarget leaves the destination alone; for a
    // captured, enclosed or displayed creature it answers false and ordinary wandering goes on.
    if (hopping || creature.wasCaptured || creature.isEnclosured || creature.isOnDisplay)
        return hopping;
    const std::optional<glm::vec3> ground =
        CreatureNavigation::WayBackToGround(GetTransform().Position(), kHopReach);
    if (!ground)
        return false;
    hopping = true;
    destination = *ground;
    // The agent is switched off before the jump because it would otherwise compete with the tween
    // for the creature's position. The callback turns it back on at the landing.
    creature.ActivateNavigationAgent(false);
    // The callback runs later, when the creature or this state may be gone, so it holds references
    // that it checks rather than raw pointers.
    platform::Ref<CreatureStateController> jumper(creature);
    platform::Ref<CreatureWanderState> state(*this);
    platform::DOJump(GetTransform(), *ground, 1.0f, 1, kHopSeconds)
        .SetLink(GetSceneObject())
        .OnComplete([jumper, state] {
            if (CreatureStateController* landed = jumper.Get())
                landed->ActivateNavigationAgent(true);
            if (CreatureWanderState* wander = state.Get())
                wander->hopping = false;
        });
    return true;
}

void CreatureWanderState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature || hopping)
        return;
    const CreatureCaptureController* capture = captureController.Get();
    if (capture && capture->IsInteracting() && CreatureManager::IsInRange(*creature))
        creature->ChangeState<CreatureFleeingState>();

    const float deltaTime = platform::Time::deltaTime();
    if (creature->HasReached(destination, kArrivalDistance)) {
        // A captured creature starts following only once it has arrived at its current
        // destination.
        if (creature->wasCaptured) {
            creature->ChangeState<CreatureFollowState>();
            return;
        }
        timer += deltaTime;
        creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
        // timer is the time spent standing and wanderTimer the pause drawn for this stop: with a
        // pause of 3 seconds the creature leaves once timer reaches 3. PickNewTarget draws the
        // next pause.
        if (wanderTimer <= timer) {
            PickNewTarget();
            timer = 0;
        }
        return;
    }
    creature->SetDestination(destination);
    creature->SetAnimationValue(2);
    limitTimer += deltaTime;
    // Keeps a creature from pressing on towards a point it cannot get to: when the walking time
    // reaches the species' limit, it takes another target.
    if (creatureData && limitTimer >= creatureData->MaxWanderTime()) {
        PickNewTarget();
        limitTimer = 0;
    }
    if (creature->isEnclosured)
        creature->ChangeState<CreatureEnclosureState>();
}
