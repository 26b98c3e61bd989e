#include "autoplay/Goals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "autoplay/PathFollower.h"
#include "autoplay/Shopping.h"
#include "autoplay/StandingPoints.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "idle/UpgradeController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "merging/MergingStationController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerController.h"
#include "shop/CashierController.h"
#include "shop/CollectibleController.h"
#include "shop/CustomerManager.h"
#include "ui/UpgradeUIController.h"

namespace app {

namespace {

// Seconds of hunting one creature before trying another: the slowest catch takes 6 s in sight, and
// walking up and a short chase come on top.
constexpr double kCatchPatience = 20.0;
// Seconds spent on one tutorial step before playing freely for a while (a step may need money first).
constexpr double kTutorialPatience = 20.0;
// Ground distance at which a walker is in a station's volume; the character coasts a little after
// the stick is let go.
constexpr float kStandArrive = 0.6f;
// Merges' worth of creatures, in displays, that a station's enclosures may hold before the bot stops
// bringing more: enough to keep its display refilled through several rounds of customers, while more
// would only stand in the pens (a person would go selling instead).
constexpr int kStockedDisplays = 3;

glm::vec3 PositionOf(const platform::Component& component) {
    return component.GetTransform().Position();
}

// Free creatures of a species in a station's enclosures, waiting for a merge.
int Enclosed(const MergingStationController& station, CreatureType species) {
    return static_cast<int>(std::count_if(station.EnclosuredCreatures().begin(),
                                          station.EnclosuredCreatures().end(), [species](const auto& ref) {
                                              const CreatureStateController* creature = ref.Get();
                                              return creature && !creature->isBreeding &&
                                                     SpeciesOf(*creature) == species;
                                          }));
}

int OnRope(const CreatureManager& creatures, CreatureType species) {
    return static_cast<int>(
        std::count_if(creatures.capturedCreatures.begin(), creatures.capturedCreatures.end(),
                      [species](const auto& ref) { return ref && SpeciesOf(*ref.Get()) == species; }));
}

// As many creatures of one species as the station keeps in stock.
int StockedMerges(const MergingStationController& station) {
    return kStockedDisplays * std::max(1, station.displayMaxCapacity);
}

// Whether the station's enclosures hold the merges of its stock already, one of each species a merge.
bool IsStocked(const MergingStationController& station, const std::vector<CreatureType>& accepted) {
    return !accepted.empty() && std::all_of(accepted.begin(), accepted.end(), [&](CreatureType species) {
        return Enclosed(station, species) >= StockedMerges(station);
    });
}

// Whether one of the followers is of a species the station takes in.
bool AnyFollowerFor(const CreatureManager& creatures, const std::vector<CreatureType>& accepted) {
    return std::any_of(
        creatures.capturedCreatures.begin(), creatures.capturedCreatures.end(), [&](const auto& follower) {
            return follower &&
                   std::find(accepted.begin(), accepted.end(), SpeciesOf(*follower)) != accepted.end();
        });
}

}  // namespace

void Goals::Decide(const PlayerController& player) {
    const Goal chosen = Choose(player);
    if (chosen.key != current_.key || chosen.aim != current_.aim)
        currentSince_ = engine_.GetClock().Time();
    current_ = chosen;
}

void Goals::GiveUpCurrent() {
    givenUp_.Add(current_.key, kGiveUpSeconds);
    current_ = Goal{};
}

// Money lying about and customers waiting to pay come first, as they do for a person minding a shop;
// then a full rope goes to its station, money goes on the best buy, and the rope fills with
// the species the stations are short of.
Goal Goals::Choose(const PlayerController& player) {
    const glm::vec3 from = PositionOf(player);
    standingPoints_.Refresh(engine_.GetScene());
    const CreatureManager* creatures = CreatureManager::Instance();
    const bool ropeFull = creatures && !creatures->CanCaptureCreature();
    Goal goal;
    if (TutorialGoal(goal) || CoinGoal(from, goal) || CashierGoal(from, goal, true) ||
        (ropeFull && DeliverGoal(from, goal)) || SpendGoal(from, goal) || CatchGoal(from, goal) ||
        DeliverGoal(from, goal) || CashierGoal(from, goal, false)) {
        return goal;
    }
    return Goal{};
}

// The tutorial's target, while the step is new; a step that needs more than walking there (money
// first, say) gets free play in between.
bool Goals::TutorialGoal(Goal& goal) {
    OnboardingManager* onboarding = OnboardingManager::Instance();
    OnboardingAction* action = onboarding ? onboarding->CurrentAction() : nullptr;
    platform::Transform* target = action ? action->Target() : nullptr;
    if (!target)
        return false;
    const double now = engine_.GetClock().Time();
    if (IdOf(*action) != tutorialStep_) {
        tutorialStep_ = IdOf(*action);
        tutorialSince_ = now;
    }
    const double onStep = now - tutorialSince_;
    const double cycle = 2.0 * kTutorialPatience;
    if (onStep > kTutorialPatience && std::fmod(onStep, cycle) > kTutorialPatience)
        return false;
    goal = Goal{Aim::Tutorial, target->Position() + action->TargetOffset(), IdOf(*action), kStandArrive};
    goal.inSight = target->Owner().GetComponentInParent<CreatureStateController>() != nullptr;
    if (goal.inSight) {
        goal.point = target->Position();
    } else if (const auto* station = target->Owner().GetComponentInParent<InteractionController>()) {
        // A step that spends money waits until there is enough of it.
        if (Price(*station) > Money())
            return false;
        // The arrow hangs over a station; the player steps into its volume.
        goal.point = standingPoints_.At(*station);
    }
    return true;
}

// What standing at a station costs: a pay spot's remaining price, the cheapest upgrade on sale; 0 for
// the rest.
float Goals::Price(const InteractionController& station) const {
    if (const auto* spot = dynamic_cast<const UnlockController*>(&station))
        return spot->cost.amount;
    if (const auto* spot = dynamic_cast<const TileUnlockInteractionTrigger*>(&station))
        return spot->unlockCost.amount;
    if (!dynamic_cast<const UpgradeUIController*>(&station))
        return 0.0f;
    float cheapest = std::numeric_limits<float>::max();
    std::vector<IdleFramework::UpgradeController*> upgrades;
    engine_.GetScene().FindObjectsOfType(upgrades);
    for (const IdleFramework::UpgradeController* upgrade : upgrades) {
        const bool maxed = upgrade->MaxLevel() >= 0 && upgrade->CurrentLevel() >= upgrade->MaxLevel();
        if (upgrade->Unlocked() && !maxed)
            cheapest = std::min(cheapest, upgrade->CurrentPrice());
    }
    return cheapest;
}

bool Goals::CoinGoal(glm::vec3 from, Goal& goal) {
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : CollectibleController::Registered()) {
        const CollectibleController* coin = ref.Get();
        if (!coin || coin->Collected() || !coin->IsActiveAndEnabled() || givenUp_.Contains(IdOf(*coin)))
            continue;
        const float distance = GroundDistance(from, PositionOf(*coin));
        if (distance < best) {
            best = distance;
            goal = Goal{Aim::Coin, PositionOf(*coin), IdOf(*coin), 0.3f};
        }
    }
    return best < std::numeric_limits<float>::max();
}

// The nearest open station that takes one of the followers' species.
bool Goals::DeliverGoal(glm::vec3 from, Goal& goal) {
    CreatureManager* creatures = CreatureManager::Instance();
    if (!creatures || creatures->capturedCreatures.empty())
        return false;
    std::vector<MergingStationController*> stations;
    engine_.GetScene().FindObjectsOfType(stations);
    float best = std::numeric_limits<float>::max();
    for (MergingStationController* station : stations) {
        if (!station->IsActiveAndEnabled() || givenUp_.Contains(IdOf(*station)))
            continue;
        const std::vector<CreatureType> accepted = station->AcceptedSpecies();
        if (IsStocked(*station, accepted))
            continue;
        const bool wanted = AnyFollowerFor(*creatures, accepted);
        const glm::vec3 point = standingPoints_.At(*station);
        const float distance = GroundDistance(from, point);
        if (wanted && distance < best) {
            best = distance;
            goal = Goal{Aim::Deliver, point, IdOf(*station), kStandArrive};
        }
    }
    return best < std::numeric_limits<float>::max();
}

// The nearest reachable wild creature the hunting level allows, of a species the open stations are
// shortest of; when none of those is about, one that stocks an enclosure a little ahead.
bool Goals::CatchGoal(glm::vec3 from, Goal& goal) {
    CreatureManager* creatures = CreatureManager::Instance();
    if (!creatures || !creatures->CanCaptureCreature())
        return false;
    constexpr int kStockAhead = 2;
    for (const int surplus : {0, kStockAhead}) {
        const CreatureType wanted = SpeciesShortOf(*creatures, surplus);
        if (wanted != CreatureType::None && CatchOf(from, *creatures, wanted, goal))
            return true;
    }
    return false;
}

bool Goals::CatchOf(glm::vec3 from, CreatureManager& creatures, CreatureType wanted, Goal& goal) {
    const int hunting = HuntingLevel();
    std::vector<std::pair<float, CreatureStateController*>> candidates;
    for (const auto& ref : creatures.WildCreatures()) {
        CreatureStateController* creature = ref.Get();
        if (!creature || creature->wasCaptured || !creature->IsActiveAndEnabled() ||
            givenUp_.Contains(IdOf(*creature)) || HuntedTooLong(*creature))
            continue;
        const IdleFramework::CreatureData* data = creature->CreatureData();
        if (data && data->CatchingLevel() <= hunting && HasFlag(wanted, data->CreatureType()))
            candidates.emplace_back(GroundDistance(from, PositionOf(*creature)), creature);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, creature] : candidates) {
        // The sight cone catches from a few metres away; closer makes a wild one flee.
        const Goal candidate{Aim::Catch, PositionOf(*creature), IdOf(*creature), kSightDistance, true};
        if (Reachable(from, candidate)) {
            goal = candidate;
            return true;
        }
        givenUp_.Add(IdOf(*creature), kGiveUpSeconds);
    }
    return false;
}

// A creature hunted for long without a catch keeps out of reach (it stands where the sight cone
// cannot see it, or flees as fast as the bot follows): a person tries another for a while.
bool Goals::HuntedTooLong(const CreatureStateController& creature) {
    if (current_.aim != Aim::Catch || current_.key != IdOf(creature) ||
        engine_.GetClock().Time() - currentSince_ < kCatchPatience)
        return false;
    givenUp_.Add(IdOf(creature), kGiveUpSeconds);
    return true;
}

// A merge takes one of each species a station accepts, so of a species the station already holds
// more of (free in its enclosures or on the rope) than of its scarcest, more waits for the others;
// and a species held as many times as the station keeps in stock is not needed now.
// The species of the open stations held at most `surplus` more than their station's scarcest.
CreatureType Goals::SpeciesShortOf(const CreatureManager& creatures, int surplus) const {
    std::vector<MergingStationController*> stations;
    engine_.GetScene().FindObjectsOfType(stations);
    CreatureType wanted = CreatureType::None;
    for (const MergingStationController* station : stations) {
        if (!station->IsActiveAndEnabled())
            continue;
        std::vector<std::pair<CreatureType, int>> held;
        for (const CreatureType species : station->AcceptedSpecies())
            held.emplace_back(species, Enclosed(*station, species) + OnRope(creatures, species));
        if (held.empty())
            continue;
        const int scarcest = std::min_element(held.begin(), held.end(), [](const auto& a, const auto& b) {
                                 return a.second < b.second;
                             })->second;
        for (const auto& [species, count] : held) {
            if (count <= scarcest + surplus && count < StockedMerges(*station))
                wanted |= species;
        }
    }
    return wanted;
}

// The cashier: when customers wait to pay, or as the place to wait for them. One customer is worth a
// walk from the lab's floor or after a while; from the island the bot waits until a few have come.
bool Goals::CashierGoal(glm::vec3 from, Goal& goal, bool onlyWithCustomers) {
    constexpr size_t kCustomersWorthTheWalk = 2;
    constexpr float kNearby = 12.0f;
    constexpr double kPatience = 25.0;
    auto* cashier = engine_.GetScene().FindObjectOfType<CashierController>();
    if (!cashier)
        return false;
    const glm::vec3 point = standingPoints_.At(*cashier);
    CustomerManager* shop = CustomerManager::Instance();
    const size_t paying = shop ? shop->PayingCustomers().size() : 0;
    const double now = engine_.GetClock().Time();
    if (paying == 0)
        payingSince_ = now;
    if (onlyWithCustomers && paying < kCustomersWorthTheWalk && paying > 0 &&
        GroundDistance(from, point) > kNearby && now - payingSince_ < kPatience)
        return false;
    if (onlyWithCustomers && paying == 0)
        return false;
    goal = Goal{Aim::Cashier, point, IdOf(*cashier), kStandArrive};
    return true;
}

// What the bot saves for: the best buy that it can walk to, once the money is there.
bool Goals::SpendGoal(glm::vec3 from, Goal& goal) {
    for (const Purchase& purchase : PurchasesOnSale(engine_.GetScene())) {
        if (givenUp_.Contains(IdOf(*purchase.where)))
            continue;
        const Aim aim = purchase.upgrade ? Aim::Upgrade : Aim::PaySpot;
        const Goal candidate{aim, standingPoints_.At(*purchase.where), IdOf(*purchase.where), kStandArrive};
        if (!Reachable(from, candidate)) {
            givenUp_.Add(IdOf(*purchase.where), kGiveUpSeconds);
            continue;
        }
        if (purchase.price > Money())
            return false;  // saving up for it
        goal = candidate;
        upgradeToBuy_ = purchase.upgrade;
        return true;
    }
    return false;
}

bool Goals::Reachable(glm::vec3 from, const Goal& goal) const {
    PathFollower trial;
    return trial.Plan(from, goal.point, kReach);
}

}  // namespace app
