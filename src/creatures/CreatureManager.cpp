/*
 * Keeps the player's group of caught creatures in step with the saved count of each species. At
 * start, once the idle manager has loaded, the counts are turned back into live followers; from
 * then on CaptureCreature adds to both list and count, and HandOverFollowers takes from both. The
 * limit comes from a capacity upgrade that maxNumberOfCreatures looks up and caches, so it has to
 * run before CanCaptureCreature can see one. A catch also sets off an effect, a hop and a thrown
 * rope.
 */
#include "creatures/CreatureManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/CreatureData.h"
#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureGame.h"
#include "creatures/CreatureStateController.h"
#include "creatures/RopeController.h"
#include "foundation/GameManager.h"
#include "foundation/MainOverlay.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "persistence/NumberText.h"
#include "platform/animation/Animator.h"
#include "platform/engine/QuitSignal.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

namespace {

int IndexOf(const std::vector<platform::Ref<CreatureStateController>>& list,
            const CreatureStateController& creature) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == &creature)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// A limit of 5 allows a catch with 4 followers and refuses it with 5. Without a modifier there is
// no limit here.
bool CreatureManager::CanCaptureCreature() const {
    const IdleFramework::UpgradeController* capacity = capacityController.Get();
    const IdleFramework::UpgradeModifierController* modifier = capacity ? capacity->MainModifier() : nullptr;
    if (!modifier)
        return true;
    return modifier->CurrentModifier() > static_cast<float>(capturedCreatures.size());
}

// Looks the upgrade up again on each call and refreshes the cached reference, clearing it when
// there is no idle manager. A result of -1 means no known limit, unlike 0, which leaves no room at
// all.
int CreatureManager::maxNumberOfCreatures() {
    IdleFramework::UpgradeController* capacity = nullptr;
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance())
        idle->TryGetUpgrade(kCapacityUpgradeId, capacity);
    capacityController = capacity;
    const IdleFramework::UpgradeModifierController* modifier = capacity ? capacity->MainModifier() : nullptr;
    return modifier ? static_cast<int>(modifier->CurrentModifier()) : -1;
}

bool CreatureManager::IsInRange(const CreatureStateController& creature) {
    const CreatureManager* manager = Instance();
    return manager && IndexOf(manager->inRangeCreatures, creature) >= 0;
}

// Places count from 0 and close up when HandOverFollowers removes a creature, so a stored index
// can go stale.
int CreatureManager::CapturedIndex(const CreatureStateController& creature) {
    const CreatureManager* manager = Instance();
    return manager ? IndexOf(manager->capturedCreatures, creature) : -1;
}

IdleFramework::CurrencyController* CreatureManager::CountOf(const IdleFramework::CreatureData& data) {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    return idle ? idle->GetCurrency(data.ID()) : nullptr;
}

void CreatureManager::Start() {
    maxNumberOfCreatures();
    // The counts are the economy's saved currencies: the rebuild waits for the idle manager's load.
    const IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    // Without an idle manager there is nothing to wait for: the rebuild runs at once, and CountOf
    // returns null for each species, so no followers are made.
    if (idle && !idle->HasStarted())
        StartRoutine(RebuildAfterLoad());
    else
        RebuildFollowers();
}

platform::Routine CreatureManager::RebuildAfterLoad() {
    // The wait also ends when the idle manager is gone, as it would otherwise go on for good.
    co_await platform::WaitUntil([] {
        const IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
        return !idle || idle->HasStarted();
    });
    maxNumberOfCreatures();
    RebuildFollowers();
}

int CreatureManager::FollowerRoom() {
    const int capacity = maxNumberOfCreatures();
    const int limit = capacity >= 0 ? capacity : kMaxFollowersWithoutCapacity;
    return std::max(0, limit - static_cast<int>(capturedCreatures.size()));
}

// All species draw on one room, in catalogue order. With room for 5 and saved counts of 3 and 4,
// the first species gets 3 and the second 2, and the second count is lowered to 2 so that it
// matches the live group.
void CreatureManager::RebuildFollowers() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    const glm::vec3 spawn = CreatureGame::PlayerPosition();
    platform::Scene& scene = GetScene();
    int room = FollowerRoom();
    for (IdleFramework::CreatureCatalogueEntry* entry : game->CreatureDatas()) {
        auto* data = dynamic_cast<IdleFramework::CreatureData*>(entry);
        IdleFramework::CurrencyController* count = data ? CountOf(*data) : nullptr;
        if (!count || !data->CreatureTemplate())
            continue;
        const float saved = count->Amount();
        // The clamp happens in float before the cast, as a huge saved count would not fit an int.
        // A negative or NaN count gives 0.
        const int wanted =
            saved > 0 ? static_cast<int>(std::min(std::floor(saved), static_cast<float>(room))) : 0;
        int made = 0;
        for (; made < wanted && !platform::QuitSignalled(); ++made) {
            platform::SceneObject& object =
                scene.Instantiate(*data->CreatureTemplate(), spawn, glm::quat(1, 0, 0, 0));
            auto* creature = object.GetComponent<CreatureStateController>();
            if (!creature)
                break;
            // It joins the list before its state changes, so CapturedIndex can already give its
            // place once it follows.
            capturedCreatures.emplace_back(creature);
            creature->wasCaptured = true;
            creature->MoveToCapturedLayer();
            creature->ChangeState<CreatureFollowState>();
        }
        // A quit during the rebuild leaves the saved counts as they were.
        if (platform::QuitSignalled())
            return;
        room -= made;
        if (static_cast<float>(made) != saved) {
            platform::Log("[CreatureManager] " + data->ID() + ": the save holds " +
                          IdleFramework::ShortestText(saved) + " followers, " + std::to_string(made) +
                          " are rebuilt and counted");
            count->SetAmount(static_cast<float>(made));
        }
    }
}

void CreatureManager::CaptureCreature(CreatureStateController& creature) {
    // With no room, the catch is dropped and only the overlay is refreshed.
    if (CanCaptureCreature()) {
        if (IdleFramework::CreatureData* data = creature.CreatureData()) {
            if (IdleFramework::CurrencyController* count = CountOf(*data))
                count->AddAmount(1);
        }
        // This also clears out references to wild creatures that no longer exist.
        std::erase_if(wildCreatures, [&](const auto& wild) { return !wild || wild.Get() == &creature; });
        capturedCreatures.emplace_back(creature);
        ++caughtTotal;
        creature.wasCaptured = true;
        creature.MoveToCapturedLayer();
        PlayCatchEffect(creature);
        Hop(creature);
        ThrowRope(creature);
        creature.ChangeState<CreatureFollowState>();
        onCatch.Invoke();
    }
    MainOverlay::Refresh();
}

// Takes each follower the predicate accepts off the list and off its species count, in group
// order. The creatures keep their current state and flags, so the caller has to send them on.
std::vector<CreatureStateController*> CreatureManager::HandOverFollowers(
    const std::function<bool(const CreatureStateController&)>& takes) {
    std::vector<CreatureStateController*> handed;
    std::erase_if(capturedCreatures, [&](const platform::Ref<CreatureStateController>& follower) {
        CreatureStateController* creature = follower.Get();
        if (!creature || !takes(*creature))
            return false;
        if (IdleFramework::CreatureData* data = creature->CreatureData()) {
            if (IdleFramework::CurrencyController* count = CountOf(*data))
                count->SetAmount(std::max(0.0f, count->Amount() - 1));
        }
        handed.push_back(creature);
        return true;
    });
    return handed;
}

// A caught creature hops once, so the catch reads on the creature itself and not only in the burst.
void CreatureManager::Hop(CreatureStateController& creature) {
    auto* motion = creature.GetComponent<platform::Animator>();
    if (!motion)
        return;
    // The tween's callbacks hold a weak reference and check it each time, since the animator may
    // go before the hop ends.
    platform::Ref<platform::Animator> hopping(motion);
    platform::DOValue(0.0f, 1.0f, kHopSeconds,
                      [hopping](float t) {
                          // A parabola: 0 at both ends and kHopHeight at t 0.5; at t 0.25 the lift
                          // is three quarters of that.
                          if (platform::Animator* target = hopping.Get())
                              target->SetLift(kHopHeight * 4.0f * t * (1.0f - t));
                      })
        .SetEase(platform::Ease::Linear)
        .SetLink(creature.GetSceneObject())
        .OnComplete([hopping] {
            if (platform::Animator* target = hopping.Get())
                target->SetLift(0.0f);
        });
}

void CreatureManager::PlayCatchEffect(const CreatureStateController& creature) {
    if (!catchVFX)
        return;
    platform::Scene& scene = GetScene();
    platform::SceneObject& effect =
        scene.Instantiate(*catchVFX, creature.GetTransform().Position(), glm::quat(1, 0, 0, 0));
    scene.Destroy(effect, kCatchVFXSeconds);
}

void CreatureManager::ThrowRope(CreatureStateController& creature) {
    PlayerController* player = CreatureGame::Player();
    if (!rope || !player)
        return;
    platform::SceneObject* anchor = player->RopeParent();
    platform::SceneObject& thrown = GetScene().Instantiate(*rope, anchor ? &anchor->GetTransform() : nullptr);
    thrown.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    if (auto* controller = thrown.GetComponent<RopeController>())
        controller->StartRopeAnimation(creature);
    // The rope in the hand hides while the thrown one flies; the thrown one shows it again when it goes.
    const auto& handRope = player->Rope();
    if (handRope.size() >= 2 && handRope[1])
        handRope[1]->SetActive(false);
    onRopeThrow.Invoke();
}

// Fires when progress rises to or past a multiple of the step, once per call even if several are
// passed. With a step of 0.25, going from 0.2 to 0.3 fires and from 0.3 to 0.4 does not; falling
// progress stays silent.
void CreatureManager::CatchProgressed(float before, float after) {
    if (std::floor(after / kCatchProgressStep) > std::floor(before / kCatchProgressStep))
        onCatchProgress.Invoke();
}
