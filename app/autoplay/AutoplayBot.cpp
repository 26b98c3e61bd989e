#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "autoplay/AutoplayInput.h"
#include "autoplay/Shopping.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "foundation/Extensions.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "interaction/InteractionTrigger.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "merging/MergingStationController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"
#include "shop/CashierController.h"
#include "shop/CollectibleController.h"
#include "shop/CustomerManager.h"
#include "ui/HideObjectButtonAction.h"
#include "ui/LevelUpPopup.h"
#include "ui/TutorialDonePopup.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradeUIController.h"

namespace app {

namespace {

// Frames between two looks at the world; a person's reaction time is about this.
constexpr uint64_t kDecisionFrames = 6;
// Frames between two path plans towards the same goal (creatures and coins move).
constexpr uint64_t kPlanFrames = 30;
// Less progress than this over kStuckSeconds while walking means the way is blocked.
constexpr float kStuckDistance = 0.4f;
constexpr double kStuckSeconds = 2.5;
// Seconds a blocked or fruitless goal is left alone.
constexpr double kGiveUpSeconds = 8.0;
// Seconds of hunting one creature before trying another: the slowest catch takes 6 s in sight, and
// walking up and a short chase come on top.
constexpr double kCatchPatience = 20.0;
// Seconds spent on one tutorial step before playing freely for a while (a step may need money first).
constexpr double kTutorialPatience = 20.0;
// A goal counts as reachable when the path ends this close to it.
constexpr float kReach = 1.5f;
// Ground distance at which a walker is in a station's volume; the character coasts a little after
// the stick is let go.
constexpr float kStandArrive = 0.6f;
// A creature is caught from inside the sight cone: close enough to stay in it while it wanders, far
// enough not to walk onto it; the cone's half angle leaves this much room to turn.
constexpr float kSightDistance = 2.5f;
constexpr float kSightReach = 4.0f;
constexpr float kSightHalfAngle = 25.0f;
// A short drag turns the character on the spot more than it walks.
constexpr float kTurnDrag = 0.15f;

// Qualified, because a component may name a method of its own Id().
platform::ObjectId IdOf(const platform::Object& object) {
    return object.platform::Object::Id();
}

glm::vec3 PositionOf(const platform::Component& component) {
    return component.GetTransform().Position();
}

// The middle of a trigger's volume, which may sit off its object.
glm::vec3 VolumeCentre(const InteractionTrigger& trigger) {
    if (const auto* volume = trigger.GetSceneObject().GetComponent<platform::Collider>())
        return trigger.GetTransform().TransformPoint(volume->Center());
    return PositionOf(trigger);
}

// Where the player stands to interact with each controller that has a player trigger, from one look
// over the triggers.
std::unordered_map<const InteractionController*, glm::vec3> StandingPoints(const platform::Scene& scene) {
    std::vector<InteractionTrigger*> triggers;
    scene.FindObjectsOfType(triggers);
    std::unordered_map<const InteractionController*, glm::vec3> points;
    for (const InteractionTrigger* trigger : triggers) {
        if (trigger->ActorType() == InteractionActorType::Player)
            points.try_emplace(trigger->controller.Get(), VolumeCentre(*trigger));
    }
    return points;
}

float Money() {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    return idle ? idle->CurrentMoney() : 0.0f;
}

// The screen point in the middle of a button, where a finger taps it.
glm::vec2 ButtonCentre(const platform::Button& button) {
    const auto* rect = button.GetSceneObject().GetComponent<platform::RectTransform>();
    if (!rect)
        return glm::vec2(-1.0f);
    glm::vec2 corners[4];
    rect->GetCanvasCorners(corners);
    const platform::Canvas* canvas = rect->GetRootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return (corners[0] + corners[2]) * 0.5f * scale;
}

bool TapLandsOn(const platform::Button& button, glm::vec2 point) {
    const platform::UiEventSystem* events = platform::UiEventSystem::Current();
    if (!events)
        return false;
    std::vector<platform::UiRaycastResult> hits;
    events->RaycastAll(point, hits);
    return !hits.empty() && hits.front().object &&
           hits.front().object->GetComponentInParent<platform::Button>() == &button;
}

CreatureType SpeciesOf(const CreatureStateController& creature) {
    const IdleFramework::CreatureData* data = creature.CreatureData();
    return data ? data->CreatureType() : CreatureType::None;
}

// Merges' worth of creatures, in displays, that a station's enclosures may hold before the bot stops
// bringing more: enough to keep its display refilled through several rounds of customers, while more
// would only stand in the pens (a person would go selling instead).
constexpr int kStockedDisplays = 3;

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

std::vector<CreatureType> AcceptedSpecies(const MergingStationController& station) {
    std::vector<CreatureType> accepted;
    for (const CreatureType species : IdleFramework::Extensions::GetFlags(station.acceptableCreatures)) {
        if (species != CreatureType::None)
            accepted.push_back(species);
    }
    return accepted;
}

// As many creatures of one species as the station keeps in stock.
int StockedMerges(const MergingStationController& station) {
    return kStockedDisplays * std::max(1, station.displayMaxCapacity);
}

// Whether the station's enclosures hold the merges of its stock already, one of each species a merge.
bool IsStocked(const MergingStationController& station) {
    const std::vector<CreatureType> accepted = AcceptedSpecies(station);
    return !accepted.empty() && std::all_of(accepted.begin(), accepted.end(), [&](CreatureType species) {
        return Enclosed(station, species) >= StockedMerges(station);
    });
}

bool WantsSpecies(const MergingStationController& station, const CreatureStateController& creature) {
    const IdleFramework::CreatureData* data = creature.CreatureData();
    return data && (station.acceptableCreatures & data->CreatureType()) != CreatureType::None;
}

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, AutoplayInput& input) : engine_(engine), input_(input) {}

void AutoplayBot::EndFrame(float) {
    if (input_.HandedBack())
        return;
    const uint64_t nextFrame = engine_.GetClock().FrameCount() + 1;
    if (input_.Busy(nextFrame))
        return;
    auto* player = engine_.GetScene().FindObjectOfType<PlayerController>();
    if (!player)
        return;
    const glm::vec3 position = PositionOf(*player);
    if (nextFrame >= nextDecision_) {
        nextDecision_ = nextFrame + kDecisionFrames;
        if (TapInterface(nextFrame))
            return;
        const Goal chosen = ChooseGoal(*player);
        if (chosen.key != goal_.key || chosen.aim != goal_.aim) {
            nextPlan_ = 0;
            goalSince_ = engine_.GetClock().Time();
        }
        // Progress counts per kind of errand: one coin after another is one walk.
        if (chosen.aim != goal_.aim) {
            checkPosition_ = position;
            checkTime_ = engine_.GetClock().Time();
        }
        goal_ = chosen;
        aim_ = chosen.aim;
    }
    Walk(nextFrame, position);
}

// Where the player stands to interact with a controller: its player trigger, else the controller itself.
glm::vec3 AutoplayBot::StandAt(const InteractionController& controller) const {
    const auto found = standingPoints_.find(&controller);
    return found != standingPoints_.end() ? found->second : PositionOf(controller);
}

// An open popup's button first, once read, then the cheapest upgrade the open panel can buy when the
// bot came for one.
bool AutoplayBot::TapInterface(uint64_t nextFrame) {
    platform::Button* button = ButtonToTap();
    if (!button)
        return false;
    const glm::vec2 point = ButtonCentre(*button);
    if (!TapLandsOn(*button, point))
        return false;
    input_.Tap(nextFrame, point);
    path_.Clear();
    return true;
}

platform::Button* AutoplayBot::ButtonToTap() {
    if (platform::Button* popup = PopupButton())
        return HasRead(*popup) ? popup : nullptr;
    popupSeen_ = {};
    // Walking past the upgrade station opens its panel too; the money may be meant for land.
    if (goal_.aim != Aim::Upgrade && goal_.aim != Aim::Tutorial)
        return nullptr;
    std::vector<UpgradePanel*> panels;
    engine_.GetScene().FindObjectsOfType(panels);
    platform::Button* cheapest = nullptr;
    float cheapestPrice = std::numeric_limits<float>::max();
    for (UpgradePanel* panel : panels) {
        platform::Button* buy = panel->upgradeBtn.Get();
        IdleFramework::UpgradeController* upgrade = panel->upgrade.Get();
        if (!buy || !upgrade || !buy->IsInteractable() || upgrade->CurrentPrice() > Money())
            continue;
        // Come for one upgrade, the bot buys that one; the tutorial's step takes the cheapest.
        if (goal_.aim == Aim::Upgrade && upgrade != upgradeToBuy_)
            continue;
        if (upgrade->CurrentPrice() < cheapestPrice) {
            cheapestPrice = upgrade->CurrentPrice();
            cheapest = buy;
        }
    }
    return cheapest;
}

// The button that answers an open popup: the level-up's confirmation, the tutorial's closing popup,
// or the close button of a notice (the new species of a station just bought).
platform::Button* AutoplayBot::PopupButton() const {
    if (LevelUpPopup* popup = LevelUpPopup::Instance(); popup && popup->IsOpen()) {
        if (platform::Button* confirm = popup->confirmButton.Get(); confirm && confirm->IsInteractable())
            return confirm;
    }
    if (TutorialDonePopup* popup = TutorialDonePopup::Instance(); popup && popup->IsOpen()) {
        if (platform::Button* playOn = popup->continueButton.Get(); playOn && playOn->IsInteractable())
            return playOn;
    }
    std::vector<HideObjectButtonAction*> closers;
    engine_.GetScene().FindObjectsOfType(closers);
    for (const HideObjectButtonAction* closer : closers) {
        platform::Button* button = closer->button.Get();
        const platform::SceneObject* notice = closer->target.Get();
        if (button && notice && notice->ActiveInHierarchy() && button->IsInteractable())
            return button;
    }
    return nullptr;
}

// A person reads a popup before tapping it away.
bool AutoplayBot::HasRead(const platform::Button& popup) {
    constexpr double kReadSeconds = 1.0;
    const double now = engine_.GetClock().Time();
    if (IdOf(popup) != popupSeen_) {
        popupSeen_ = IdOf(popup);
        popupSince_ = now;
    }
    return now - popupSince_ >= kReadSeconds;
}

// Money lying about and customers waiting to pay come first, as they do for a person minding a shop;
// then a full rope goes to its station, money goes on the best buy, and the rope fills with
// the species the stations are short of.
AutoplayBot::Goal AutoplayBot::ChooseGoal(const PlayerController& player) {
    const glm::vec3 from = PositionOf(player);
    standingPoints_ = StandingPoints(engine_.GetScene());
    const CreatureManager* creatures = CreatureManager::Instance();
    const bool ropeFull = creatures && !creatures->CanCaptureCreature();
    Goal goal;
    if (TutorialGoal(player, goal) || CoinGoal(from, goal) || CashierGoal(from, goal, true) ||
        (ropeFull && DeliverGoal(from, goal)) || SpendGoal(from, goal) || CatchGoal(from, goal) ||
        DeliverGoal(from, goal) || CashierGoal(from, goal, false)) {
        return goal;
    }
    return Goal{};
}

// The tutorial's target, while the step is new; a step that needs more than walking there (money
// first, say) gets free play in between.
bool AutoplayBot::TutorialGoal(const PlayerController&, Goal& goal) {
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
        goal.point = StandAt(*station);
    }
    return true;
}

// What standing at a station costs: a pay spot's remaining price, the cheapest upgrade on sale; 0 for
// the rest.
float AutoplayBot::Price(const InteractionController& station) const {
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

bool AutoplayBot::CoinGoal(glm::vec3 from, Goal& goal) {
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : CollectibleController::Registered()) {
        const CollectibleController* coin = ref.Get();
        if (!coin || coin->Collected() || !coin->IsActiveAndEnabled() || GivenUp(IdOf(*coin)))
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
bool AutoplayBot::DeliverGoal(glm::vec3 from, Goal& goal) {
    CreatureManager* creatures = CreatureManager::Instance();
    if (!creatures || creatures->capturedCreatures.empty())
        return false;
    std::vector<MergingStationController*> stations;
    engine_.GetScene().FindObjectsOfType(stations);
    float best = std::numeric_limits<float>::max();
    for (MergingStationController* station : stations) {
        if (!station->IsActiveAndEnabled() || GivenUp(IdOf(*station)) || IsStocked(*station))
            continue;
        const bool wanted =
            std::any_of(creatures->capturedCreatures.begin(), creatures->capturedCreatures.end(),
                        [&](const auto& follower) { return follower && WantsSpecies(*station, *follower); });
        const glm::vec3 point = StandAt(*station);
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
bool AutoplayBot::CatchGoal(glm::vec3 from, Goal& goal) {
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

bool AutoplayBot::CatchOf(glm::vec3 from, CreatureManager& creatures, CreatureType wanted, Goal& goal) {
    const int hunting = HuntingLevel();
    std::vector<std::pair<float, CreatureStateController*>> candidates;
    for (const auto& ref : creatures.WildCreatures()) {
        CreatureStateController* creature = ref.Get();
        if (!creature || creature->wasCaptured || !creature->IsActiveAndEnabled() ||
            GivenUp(IdOf(*creature)) || HuntedTooLong(*creature))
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
        GiveUp(IdOf(*creature), kGiveUpSeconds);
    }
    return false;
}

// A creature hunted for long without a catch keeps out of reach (it stands where the sight cone
// cannot see it, or flees as fast as the bot follows): a person tries another for a while.
bool AutoplayBot::HuntedTooLong(const CreatureStateController& creature) {
    if (goal_.aim != Aim::Catch || goal_.key != IdOf(creature) ||
        engine_.GetClock().Time() - goalSince_ < kCatchPatience)
        return false;
    GiveUp(IdOf(creature), kGiveUpSeconds);
    return true;
}

// A merge takes one of each species a station accepts, so of a species the station already holds
// more of (free in its enclosures or on the rope) than of its scarcest, more waits for the others;
// and a species held as many times as the station keeps in stock is not needed now.
// The species of the open stations held at most `surplus` more than their station's scarcest.
CreatureType AutoplayBot::SpeciesShortOf(const CreatureManager& creatures, int surplus) const {
    std::vector<MergingStationController*> stations;
    engine_.GetScene().FindObjectsOfType(stations);
    CreatureType wanted = CreatureType::None;
    for (const MergingStationController* station : stations) {
        if (!station->IsActiveAndEnabled())
            continue;
        std::vector<std::pair<CreatureType, int>> held;
        for (const CreatureType species : AcceptedSpecies(*station))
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
bool AutoplayBot::CashierGoal(glm::vec3 from, Goal& goal, bool onlyWithCustomers) {
    constexpr size_t kCustomersWorthTheWalk = 2;
    constexpr float kNearby = 12.0f;
    constexpr double kPatience = 25.0;
    auto* cashier = engine_.GetScene().FindObjectOfType<CashierController>();
    if (!cashier)
        return false;
    const glm::vec3 point = StandAt(*cashier);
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
bool AutoplayBot::SpendGoal(glm::vec3 from, Goal& goal) {
    for (const Purchase& purchase : PurchasesOnSale(engine_.GetScene())) {
        if (GivenUp(IdOf(*purchase.where)))
            continue;
        const Aim aim = purchase.upgrade ? Aim::Upgrade : Aim::PaySpot;
        const Goal candidate{aim, StandAt(*purchase.where), IdOf(*purchase.where), kStandArrive};
        if (!Reachable(from, candidate)) {
            GiveUp(IdOf(*purchase.where), kGiveUpSeconds);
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

// The pay spots other than the goal that still take money: walking over one would spend it.
std::vector<PathFollower::Circle> AutoplayBot::PaySpotsToAvoid() const {
    std::vector<PathFollower::Circle> avoid;
    auto add = [&](const InteractionController& spot, bool paying) {
        if (!paying || !spot.IsActiveAndEnabled())
            return;
        const glm::vec3 centre = StandAt(spot);
        if (goal_.aim != Aim::None && GroundDistance(centre, goal_.point) < 0.5f)
            return;  // the one the bot walks to
        const auto* volume = spot.GetSceneObject().GetComponent<platform::SphereCollider>();
        avoid.push_back({centre, volume ? volume->Radius() : 1.5f});
    };
    std::vector<UnlockController*> paySpots;
    engine_.GetScene().FindObjectsOfType(paySpots);
    for (const UnlockController* spot : paySpots)
        add(*spot, spot->cost.amount > 0);
    std::vector<TileUnlockInteractionTrigger*> tileSpots;
    engine_.GetScene().FindObjectsOfType(tileSpots);
    for (const TileUnlockInteractionTrigger* spot : tileSpots)
        add(*spot, !spot->Unlocked());
    return avoid;
}

bool AutoplayBot::Reachable(glm::vec3 from, const Goal& goal) {
    PathFollower trial;
    return trial.Plan(from, goal.point, kReach);
}

bool AutoplayBot::GivenUp(platform::ObjectId key) const {
    const auto found = givenUp_.find(key);
    return found != givenUp_.end() && found->second > engine_.GetClock().Time();
}

void AutoplayBot::GiveUp(platform::ObjectId key, double seconds) {
    const double now = engine_.GetClock().Time();
    // The goals of a long game come and go; those whose time is up need no entry.
    std::erase_if(givenUp_, [now](const auto& entry) { return entry.second <= now; });
    givenUp_[key] = now + seconds;
}

void AutoplayBot::Walk(uint64_t nextFrame, glm::vec3 position) {
    if (goal_.inSight && KeepInSight(nextFrame, position))
        return;
    if (goal_.aim == Aim::None || GroundDistance(position, goal_.point) <= goal_.arrive) {
        input_.ReleaseStick(nextFrame);
        path_.Clear();
        return;
    }
    if (nextFrame >= nextPlan_) {
        nextPlan_ = nextFrame + kPlanFrames;
        avoid_ = PaySpotsToAvoid();
        if (!path_.Plan(position, goal_.point, kReach, avoid_)) {
            GiveUp(goal_.key, kGiveUpSeconds);
            goal_ = Goal{};
            input_.ReleaseStick(nextFrame);
            return;
        }
    }
    const glm::vec2 heading = SteerClear(position, path_.Heading(position));
    if (heading == glm::vec2(0.0f)) {
        input_.ReleaseStick(nextFrame);
        return;
    }
    Steer(nextFrame, DragFor(heading));
    NoticeStuck(position);
}

// Near the creature: stand still while it is in the cone, else turn towards it with a short drag.
bool AutoplayBot::KeepInSight(uint64_t nextFrame, glm::vec3 position) {
    const float distance = GroundDistance(position, goal_.point);
    if (distance > kSightDistance && !(input_.StickHeld() == false && distance < kSightReach))
        return false;
    const glm::vec3 offset = goal_.point - position;
    const glm::vec2 toCreature = glm::normalize(glm::vec2(offset.x, offset.z) + glm::vec2(1e-5f));
    glm::vec3 facing(0.0f, 0.0f, 1.0f);
    if (auto* player = engine_.GetScene().FindObjectOfType<PlayerController>()) {
        const platform::SceneObject* body = player->character.Get();
        facing = body ? body->GetTransform().Forward() : player->GetTransform().Forward();
    }
    const glm::vec2 ahead = glm::normalize(glm::vec2(facing.x, facing.z) + glm::vec2(1e-5f));
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(ahead, toCreature), -1.0f, 1.0f)));
    path_.Clear();
    if (angle <= kSightHalfAngle) {
        input_.ReleaseStick(nextFrame);
        return true;
    }
    Steer(nextFrame, DragFor(toCreature) * kTurnDrag);
    return true;
}

// Close to a pay spot it does not mean to pay at, the walk slides round its edge, as a person steps
// round a puddle: the part of the heading that points into the circle is turned along it.
glm::vec2 AutoplayBot::SteerClear(glm::vec3 position, glm::vec2 heading) const {
    constexpr float kClearance = 1.2f;
    if (heading == glm::vec2(0.0f))
        return heading;
    for (const PathFollower::Circle& circle : avoid_) {
        const glm::vec2 out(position.x - circle.centre.x, position.z - circle.centre.z);
        const float distance = glm::length(out);
        if (distance >= circle.radius + kClearance || distance < 1e-3f)
            continue;
        const glm::vec2 outward = out / distance;
        const float inward = glm::dot(heading, -outward);
        if (inward > 0.0f)
            heading += outward * (inward + 0.3f);
    }
    const float length = glm::length(heading);
    return length > 1e-4f ? heading / length : glm::vec2(0.0f);
}

void AutoplayBot::NoticeStuck(glm::vec3 position) {
    const double now = engine_.GetClock().Time();
    if (now - checkTime_ < kStuckSeconds)
        return;
    if (GroundDistance(position, checkPosition_) < kStuckDistance && goal_.aim != Aim::Catch) {
        GiveUp(goal_.key, kGiveUpSeconds);
        goal_ = Goal{};
    }
    checkPosition_ = position;
    checkTime_ = now;
}

// A free spot of the screen, near its middle, where a thumb opens the joystick: a press on the
// interface would not open it (and might press a button), so with a panel open (the upgrades, say)
// the thumb goes to the free margin beside it.
std::optional<glm::vec2> AutoplayBot::StickOrigin() const {
    const glm::vec2 screen = platform::Screen::Size();
    const platform::UiEventSystem* events = platform::UiEventSystem::Current();
    const auto isFree = [&](glm::vec2 point) { return !events || !events->IsPointerOverUi(point); };
    for (const glm::vec2 share :
         {glm::vec2(0.5f, 0.45f), glm::vec2(0.5f, 0.6f), glm::vec2(0.3f, 0.5f), glm::vec2(0.7f, 0.5f)}) {
        if (isFree(screen * share))
            return screen * share;
    }
    // Rings of points around the middle, inside a margin where a thumb still reaches.
    constexpr int kRings = 8;
    constexpr int kPointsPerRing = 16;
    for (int ring = 1; ring <= kRings; ++ring) {
        const glm::vec2 reach = screen * (0.46f * static_cast<float>(ring) / kRings);
        for (int i = 0; i < kPointsPerRing; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kPointsPerRing;
            const glm::vec2 point = screen * 0.5f + reach * glm::vec2(std::cos(angle), std::sin(angle));
            if (isFree(point))
                return point;
        }
    }
    return std::nullopt;
}

// Holds the joystick at a drag, pressing it first where a thumb finds room.
void AutoplayBot::Steer(uint64_t nextFrame, glm::vec2 drag) {
    if (input_.StickHeld()) {
        input_.HoldStick(nextFrame, glm::vec2(0.0f), drag);
        return;
    }
    if (const std::optional<glm::vec2> origin = StickOrigin())
        input_.HoldStick(nextFrame, *origin, drag);
}

// The drag that walks in a ground direction: the joystick turns a drag by the camera's heading, so the
// bot turns the other way; a full-length drag walks at full speed.
glm::vec2 AutoplayBot::DragFor(glm::vec2 groundDirection) const {
    glm::vec2 input = groundDirection;
    if (const platform::Camera* camera = platform::Camera::Main()) {
        glm::vec3 heading = camera->GetTransform().Forward();
        heading.y = 0.0f;
        if (glm::dot(heading, heading) < 1e-8f) {
            heading = camera->GetTransform().Up();
            heading.y = 0.0f;
        }
        if (glm::dot(heading, heading) > 1e-8f) {
            heading = glm::normalize(heading);
            const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), heading);
            const glm::vec3 world(groundDirection.x, 0.0f, groundDirection.y);
            input = glm::vec2(glm::dot(world, right), glm::dot(world, heading));
        }
    }
    float radius = 200.0f;
    if (const TouchJoystick* joystick = TouchJoystick::Instance()) {
        radius = joystick->radius;
        if (const platform::RectTransform* root = joystick->joystick.Get()) {
            if (const platform::Canvas* canvas = root->GetRootCanvas())
                radius *= canvas->ScaleFactor();
        }
    }
    return input * radius;
}

}  // namespace app
