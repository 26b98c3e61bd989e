/*
 * Runs the timed catch of a creature through the hooks of its interaction base class. Beginning an
 * interaction sets the time needed and takes the time spent away off earlier progress; each
 * interaction step then advances the timer, and reaching the limit hands the creature to
 * CreatureManager. Between interactions StateStep measures the absence. The two timers carry this
 * state from one look to the next, so ending an interaction hides the bar but resets neither.
 */
#include "creatures/CreatureCaptureController.h"

#include <algorithm>

#include "creatures/CreatureData.h"
#include "creatures/CreatureGame.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureUIController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"

namespace {

// Returns null when there is no idle manager or the lookup fills in nothing; users of the result
// treat that as no upgrade.
IdleFramework::UpgradeController* FindUpgrade(const char* id) {
    IdleFramework::UpgradeController* upgrade = nullptr;
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance())
        idle->TryGetUpgrade(id, upgrade);
    return upgrade;
}

}  // namespace

void CreatureCaptureController::Start() {
    creatureUIController = GetSceneObject().GetComponentInChildren<CreatureUIController>(true);
    // A bar assigned in the scene wins; the children are searched only if none was.
    if (!huntingBar)
        huntingBar = GetSceneObject().GetComponentInChildren<platform::Slider>(true);
    stateController = GetComponent<CreatureStateController>();
    if (platform::Slider* bar = huntingBar.Get())
        bar->SetMaxValue(timeout);
    huntingUpgrade = FindUpgrade(kHuntingUpgradeId);
    catchingUpgrade = FindUpgrade(kEfficiencyUpgradeId);
}

void CreatureCaptureController::StateStep() {
    InteractionController::StateStep();
    if (!IsInteracting())
        progressTimer += platform::Time::deltaTime();
}

float CreatureCaptureController::CatchingEfficiency() const {
    const IdleFramework::UpgradeController* upgrade = catchingUpgrade.Get();
    const IdleFramework::UpgradeModifierController* modifier = upgrade ? upgrade->MainModifier() : nullptr;
    return modifier ? modifier->CurrentModifier() : 0.0f;
}

void CreatureCaptureController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    const CreatureStateController* creature = stateController.Get();
    const IdleFramework::CreatureData* data = creature ? creature->CreatureData() : nullptr;
    // Efficiency is taken off the species' time in seconds, down to a floor of one: 3 less 0.5
    // gives 2.5, while 3 less 2.5 gives 1, not 0.5. Without species data the previous timeout
    // stays.
    if (data)
        timeout = std::max(data->CatchingTime() - CatchingEfficiency(), kMinimumCatchTime);
    if (platform::Slider* bar = huntingBar.Get())
        bar->SetMaxValue(timeout);
    // Progress fades as fast as it was made: 1.5 seconds of progress and 0.5 away resume at 1.0,
    // and a longer absence stops at zero.
    timer = std::max(timer - progressTimer, 0.0f);
    // Cleared so that the same absence is not taken off again at the next look.
    progressTimer = 0;
    const IdleFramework::UpgradeController* hunting = huntingUpgrade.Get();
    // Equal levels are enough to catch. If the species data or the upgrade is missing, the
    // creature is not locked.
    highLevel = data && hunting && hunting->CurrentLevel() < data->CatchingLevel();
    if (PlayerController* player = CreatureGame::Player())
        player->ActivateRope(true);
}

void CreatureCaptureController::OnInteraction() {
    InteractionController::OnInteraction();
    CreatureStateController* creature = stateController.Get();
    if (!creature) {
        EndInteraction();
        return;
    }
    if (creature->wasCaptured || creature->wasPurchased || creature->isEnclosured)
        EndInteraction();
    // A locked creature shows its lock and returns before the timer, so looking at it makes no
    // progress.
    if (highLevel) {
        if (CreatureUIController* badge = creatureUIController.Get(); badge && creature->CreatureData())
            badge->ActivateLock(*creature->CreatureData(), true);
        return;
    }
    CreatureManager* manager = CreatureManager::Instance();
    // Out of range or with no room, the catch pauses: the bar is hidden but the timer keeps its
    // value, and no absence builds up while the interaction lasts.
    if (!manager || !CreatureManager::IsInRange(*creature) || !manager->CanCaptureCreature()) {
        ShowBar(false);
        return;
    }
    ShowBar(true);
    const float before = timer;
    timer += platform::Time::deltaTime();
    // Both ends of the step are passed on, so the manager can tell which points of the catch this
    // frame crossed.
    manager->CatchProgressed(before, timer);
    if (platform::Slider* bar = huntingBar.Get())
        bar->SetValue(timer);
    // The timer stays past the limit after a catch; the flag keeps a captured creature from being
    // caught again.
    if (timer >= Timeout() && !creature->wasCaptured)
        OnTimeout();
}

void CreatureCaptureController::OnTimeout() {
    CreatureStateController* creature = stateController.Get();
    CreatureManager* manager = CreatureManager::Instance();
    if (creature && manager)
        manager->CaptureCreature(*creature);
}

void CreatureCaptureController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    ShowBar(false);
    const CreatureStateController* creature = stateController.Get();
    if (CreatureUIController* badge = creatureUIController.Get();
        badge && creature && creature->CreatureData())
        badge->ActivateLock(*creature->CreatureData(), false);
}

void CreatureCaptureController::ShowBar(bool show) {
    if (platform::Slider* bar = huntingBar.Get())
        bar->GetSceneObject().SetActive(show);
}
