/*
 * Turns creatures handed over at the station into hybrids and sells those from a display.
 * Delivered creatures wait in enclosuredCreatures until each accepted species has an unreserved
 * member and the display has room. TryToBreed then reserves one of each, StateStep waits until
 * they are ready, and MergeRoutine replaces them with an egg and later a hatchling, which
 * PutOnDisplay offers for sale. isMerging and isSpawning keep merges apart until the breeding time
 * is over; hatching may overlap the next merge. The save holds counts, not individuals, so an
 * unfinished merge must at any time be expressible as parents or as a hybrid.
 */
#include "merging/MergingStationController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "creatures/CreatureData.h"
#include "creatures/CreatureEnclosureState.h"
#include "creatures/CreatureFollowCustomerState.h"
#include "creatures/CreatureGoToState.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "creatures/SpeciesIcon.h"
#include "foundation/Extensions.h"
#include "foundation/GameManager.h"
#include "foundation/MainOverlay.h"
#include "merging/StationCustomer.h"
#include "persistence/SaveImplementation.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WaitForTween.h"
#include "platform/ui/Image.h"

using IdleFramework::CreatureData;
namespace Extensions = IdleFramework::Extensions;
using IdleFramework::SaveData;
using IdleFramework::SaveManager;
using platform::Ref;
using platform::SceneObject;

namespace {

constexpr glm::quat kNoRotation(1, 0, 0, 0);
constexpr float kMergeVFXSeconds = 6.0f;
constexpr float kRiseHeight = 1.5f;
constexpr float kRiseSeconds = 2.0f;
constexpr float kShrinkSeconds = 3.0f;
constexpr float kEggHopSeconds = 1.0f;
constexpr float kEggSecondsAfterHop = 3.0f;
constexpr float kHatchDelay = 1.2f;
constexpr float kGrowSeconds = 4.0f;
// The hatchling pops out in the first part of its growth, stretching up and squashing down as it
// lands, and holds its full size for the rest.
constexpr float kPopSeconds = 0.7f;

glm::vec3 PopScale(float seconds) {
    const float u = glm::clamp(seconds / kPopSeconds, 0.0f, 1.0f);
    const float size = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    const float stretch = 1.0f + 0.35f * std::sin(u * 2.0f * std::numbers::pi_v<float>) * (1.0f - u);
    const float across = size / std::sqrt(stretch);  // the volume stays, so a taller body is thinner
    return {across, size * stretch, across};
}
constexpr float kPurchaseJumpSeconds = 1.0f;

platform::Tween Pop(CreatureStateController& hatchling) {
    platform::Ref<SceneObject> body(hatchling.GetSceneObject());
    // Running from 0 to 4 in 4 seconds with a linear ease, the value is simply the elapsed seconds
    // that PopScale expects; another ease would distort the pop's timing.
    return platform::DOValue(0.0f, kGrowSeconds, kGrowSeconds,
                             [body](float seconds) {
                                 if (SceneObject* grown = body.Get())
                                     grown->GetTransform().SetLocalScale(PopScale(seconds));
                             })
        .SetEase(platform::Ease::Linear)
        .SetLink(hatchling.GetSceneObject());
}

}  // namespace

void MergingStationController::Awake() {
    SaveManager<SaveData>::AddListener(this);
}

void MergingStationController::Start() {
    GameManager* game = GameManager::Instance();
    size_t sign = 0;
    for (CreatureType species : AcceptedSpecies()) {
        const CreatureData* data = game ? game->FindCreatureDataByCreatureType(species) : nullptr;
        // The sign index advances only for species that have data, so one without data leaves no
        // gap: if the first of two is skipped, the second takes the first icon.
        if (!data || sign >= creatureIcons.size())
            continue;
        SceneObject* icon = creatureIcons[sign++].Get();
        platform::Image* image = icon ? icon->GetComponentInChildren<platform::Image>(true) : nullptr;
        if (image)
            image->SetTexture(SpeciesIcon(*data));
    }
}

// The order of this list matters beyond breeding: it pairs species with entries of enclosures and
// creatureIcons by position. None is taken out because no creature could ever fill its part in a
// merge.
std::vector<CreatureType> MergingStationController::AcceptedSpecies() const {
    std::vector<CreatureType> species = Extensions::GetFlags(acceptableCreatures);
    std::erase(species, CreatureType::None);
    return species;
}

void MergingStationController::StateStep() {
    InteractionController::StateStep();
    currentDisplayCapacity = static_cast<float>(displayedCreatures.size());
    // A sale frees a place on the display without telling anyone: waiting pairs merge as soon as
    // there is room.
    TryToBreed();
    // The empty check is needed because all_of is true for an empty list, which would start a
    // merge without parents.
    if (!isMerging || breedingCreatures.empty())
        return;
    const bool allReady =
        std::all_of(breedingCreatures.begin(), breedingCreatures.end(),
                    [](const Ref<CreatureStateController>& c) { return c && c->isReadyForBreeding; });
    if (allReady)
        SpawnEgg();
}

void MergingStationController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    TryAddToEnclosure();
}

void MergingStationController::TryAddToEnclosure() {
    CreatureManager* manager = CreatureManager::Instance();
    if (!manager)
        return;
    const auto accepted = [this](const CreatureStateController& creature) {
        const CreatureType species = SpeciesOf(creature);
        return species != CreatureType::None && HasFlag(acceptableCreatures, species);
    };
    for (CreatureStateController* creature : manager->HandOverFollowers(accepted)) {
        creature->SetMergingStation(this);
        // The creature belongs to the enclosure from the hand-over on, while still walking there.
        // It can be reserved and saved at once; isReadyForBreeding is what holds the merge back
        // until later.
        enclosuredCreatures.emplace_back(creature);
        creature->ChangeState<CreatureGoToState>();
        SaveManager<SaveData>::SetDirty(this);
    }
    MainOverlay::Refresh();
}

bool MergingStationController::HasEnoughCreatures() const {
    for (CreatureType species : AcceptedSpecies()) {
        const bool free = std::any_of(enclosuredCreatures.begin(), enclosuredCreatures.end(),
                                      [species](const Ref<CreatureStateController>& c) {
                                          // A creature with isBreeding set is already reserved for
                                          // a merge, so it cannot stand in for a free one.
                                          return c && SpeciesOf(*c) == species && !c->isBreeding;
                                      });
        if (!free)
            return false;
    }
    return true;
}

// Called on each step, after a breeding time ends and during loading, so it has to do nothing
// while a merge holds the station, the display is full or a species is missing.
void MergingStationController::TryToBreed() {
    if (isMerging || currentDisplayCapacity >= static_cast<float>(displayMaxCapacity) ||
        !HasEnoughCreatures())
        return;
    isMerging = true;
    breedingCreatures.clear();
    for (CreatureType species : AcceptedSpecies()) {
        for (const Ref<CreatureStateController>& entry : enclosuredCreatures) {
            CreatureStateController* creature = entry.Get();
            if (creature && SpeciesOf(*creature) == species && !creature->isBreeding) {
                // Reserved creatures stay in enclosuredCreatures, so the save still counts them
                // until RemoveParent takes them out.
                creature->isBreeding = true;
                breedingCreatures.push_back(entry);
                // One per species is enough: with A1, A2 and B1 enclosed, A1 and B1 are taken and
                // A2 stays free for a later merge.
                break;
            }
        }
    }
}

int MergingStationController::numberOfPairs() const {
    const std::vector<CreatureType> species = AcceptedSpecies();
    if (species.empty())
        return 0;
    const int first = GetNumberOfCreatureWithType(species.front());
    // Whatever is not of the first species counts as a partner. With two accepted species, 3 of
    // the first and 5 creatures in all, the others are 2 and so are the pairs.
    const int others = static_cast<int>(enclosuredCreatures.size()) - first;
    return std::min(first, std::abs(others));
}

int MergingStationController::GetNumberOfCreatureWithType(CreatureType type) const {
    return static_cast<int>(
        std::count_if(enclosuredCreatures.begin(), enclosuredCreatures.end(),
                      [type](const Ref<CreatureStateController>& c) { return c && SpeciesOf(*c) == type; }));
}

// Gives the position of the type among the accepted species, or -1 when it is not one of them;
// LoadEnclosuredCreatures then uses the station's own position.
int MergingStationController::GetEnclosureIndex(CreatureType type) const {
    const std::vector<CreatureType> species = AcceptedSpecies();
    const auto found = std::find(species.begin(), species.end(), type);
    return found == species.end() ? -1 : static_cast<int>(found - species.begin());
}

void MergingStationController::SpawnEgg() {
    // StateStep gets here on each step while the parents are ready, so the flag lets only the
    // first call start a routine.
    if (isSpawning)
        return;
    isSpawning = true;
    // The routine gets its own copy of the list, since TryToBreed refills breedingCreatures for
    // the next merge while this one may still be hatching.
    StartRoutine(MergeRoutine(breedingCreatures));
}

// What one merge holds until it is over. The routine's frame keeps it: a routine stopped midway (the
// station switched off or destroyed) settles what is left as the frame goes, so the station is not
// left merging for good and the save keeps the pair or its hybrid.
struct MergingStationController::MergeLeftovers {
    MergeLeftovers(MergingStationController& owner, CreatureList taken)
        : station(owner), parents(std::move(taken)) {}
    // A copy would settle the same merge a second time when destroyed.
    MergeLeftovers(const MergeLeftovers&) = delete;
    MergeLeftovers& operator=(const MergeLeftovers&) = delete;
    MergingStationController& station;
    CreatureList parents;                    // until they are gone
    Ref<SceneObject> egg;                    // until it has hopped
    Ref<CreatureStateController> hatchling;  // while it grows
    bool hatched = false;
    bool holdsStation = true;  // isMerging and isSpawning are this merge's until the breeding time is over
    bool cameraOn = false;
    bool counted = false;  // the parents are gone and hatchingCreatures counts the hybrid
    bool over = false;

    // Runs after a completed merge too; over, set as the routine's last step, is what tells the
    // two endings apart.
    ~MergeLeftovers() {
        if (!over)
            station.SettleStoppedMerge(*this);
    }
};

// Runs one merge from the rise of the parents to the hybrid on display. With a breedingTime of 5,
// counted from the start: the rise ends at about 2 s, the shrink at 3 s, the station is free again
// at 5 s, the egg lands at 6 s, the hatchling appears at 6.2 s and joins the display at 10.2 s.
// Objects are looked up again after a wait, because they may have been destroyed meanwhile.
platform::Routine MergingStationController::MergeRoutine(CreatureList parents) {
    MergeLeftovers merge(*this, std::move(parents));
    std::vector<platform::Tween> rises;
    std::vector<platform::Tween> shrinks;
    for (const Ref<CreatureStateController>& entry : merge.parents) {
        CreatureStateController* parent = entry.Get();
        if (!parent) {
            // Empty tweens keep rises, shrinks and merge.parents the same length, as the loops
            // below use one index for all of them.
            rises.emplace_back();
            shrinks.emplace_back();
            continue;
        }
        StartMergeEffect(*parent);
        platform::Transform& body = parent->GetTransform();
        rises.push_back(platform::DOMoveY(body, kRiseHeight, kRiseSeconds).SetLink(parent->GetSceneObject()));
        shrinks.push_back(platform::DOScale(body, 0.0f, kShrinkSeconds).SetLink(parent->GetSceneObject()));
    }
    onMerge.Invoke();
    if (firstMerge) {
        // Cleared even when no camera is set, and saved, so later merges run without the camera.
        firstMerge = false;
        if (SceneObject* camera = mergeCam.Get()) {
            camera->SetActive(true);
            merge.cameraOn = true;
        }
    }
    SaveManager<SaveData>::SetDirty(this);
    // Fixed before the first wait, so the rise and shrink run inside the breeding time instead of
    // adding to it.
    const double breedingOver = platform::Time::Get().Time() + breedingTime;

    // The egg appears where the first parent to finish rising is.
    for (size_t i = 0; i < rises.size(); ++i) {
        // The tweens run side by side, so waiting for them one after another takes as long as the
        // longest, not their sum.
        co_await platform::WaitForTween(rises[i]);
        const CreatureStateController* parent = merge.parents[i].Get();
        if (parent && !merge.egg && !egg.IsEmpty())
            merge.egg = &GetScene().Instantiate(egg, parent->GetTransform().Position(), kNoRotation);
    }
    // Once the parents are gone, the hybrid is what the save keeps until it reaches the display.
    for (size_t i = 0; i < shrinks.size(); ++i) {
        co_await platform::WaitForTween(shrinks[i]);
        CreatureStateController* parent = merge.parents[i].Get();
        if (!parent)
            continue;
        RemoveParent(merge, *parent);
        SaveManager<SaveData>::SetDirty(this);
    }
    // From here on a stopped merge has no parents left to remove.
    merge.parents.clear();

    co_await platform::WaitForGameTime(breedingOver);
    isSpawning = false;
    isMerging = false;
    // The flags must be down before TryToBreed, which returns while isMerging is set. The next
    // merge may raise them at once, so this one gives up its claim first; otherwise stopping it
    // while it hatches would reset flags that belong to its successor.
    merge.holdsStation = false;
    TryToBreed();
    // Taken before the hop, whose 1 second is therefore part of the 1.2: the hatchling appears
    // about 0.2 seconds after the landing. Without an egg the delay is the same.
    const double hatchAt = platform::Time::Get().Time() + kHatchDelay;
    if (SceneObject* laid = merge.egg.Get()) {
        co_await platform::WaitForTween(HopEgg(*laid));
        if (SceneObject* landed = merge.egg.Get()) {
            if (auto* wobble = landed->GetComponentInChildren<platform::Animator>(true))
                wobble->SetEnabled(true);
            GetScene().Destroy(*landed, kEggSecondsAfterHop);
        }
        // The delayed Destroy now takes care of the shell, so it is dropped here; a merge stopped
        // later would otherwise remove it early.
        merge.egg = nullptr;
    }

    co_await platform::WaitForGameTime(hatchAt);
    if (SceneObject* camera = mergeCam.Get())
        camera->SetActive(false);
    merge.cameraOn = false;
    CreatureStateController* hatchling = Hatch();
    merge.hatchling = hatchling;
    // Set even when Hatch returned nothing, so that a stop during the wait below still goes
    // through PutOnDisplay and takes the hybrid off hatchingCreatures.
    merge.hatched = true;
    const platform::Tween growth = hatchling ? Pop(*hatchling) : platform::Tween();
    SaveManager<SaveData>::SetDirty(this);
    co_await platform::WaitForTween(growth);
    PutOnDisplay(merge);
    if (hatchling)
        SaveManager<SaveData>::SetDirty(this);
    merge.over = true;
}

// Moves the hybrid from hatchingCreatures to displayedCreatures. SaveState adds the two, so the
// saved number stays level: 2 displayed and 1 hatching become 3 and 0. Both marks are cleared, so
// a second call for the same merge changes nothing.
void MergingStationController::PutOnDisplay(MergeLeftovers& merge) {
    // A hatchling destroyed or switched off while growing never reaches the display, but it no longer
    // counts as on its way there either.
    if (merge.counted)
        --hatchingCreatures;
    merge.counted = false;
    if (CreatureStateController* grown = merge.hatchling.Get()) {
        if (grown->GetSceneObject().ActiveInHierarchy())
            displayedCreatures.emplace_back(grown);
    }
    merge.hatchling = nullptr;
}

void MergingStationController::StartMergeEffect(const CreatureStateController& parent) {
    if (mergeVFX.IsEmpty())
        return;
    platform::Scene& scene = GetScene();
    SceneObject& effect = scene.Instantiate(mergeVFX, parent.GetTransform().Position(), kNoRotation);
    if (const CreatureData* data = parent.CreatureData()) {
        std::vector<platform::ParticleEffect*> particles;
        effect.GetComponentsInChildren(particles, true);
        for (platform::ParticleEffect* sparkles : particles)
            sparkles->SetColor(data->MergeVFXMaterial());
    }
    // The removal is timed by the scene and not by the routine, so the effect plays out even if
    // the merge is stopped.
    scene.Destroy(effect, kMergeVFXSeconds);
}

void MergingStationController::RemoveParent(MergeLeftovers& merge, CreatureStateController& parent) {
    std::erase(enclosuredCreatures, Ref<CreatureStateController>(parent));
    GetScene().Destroy(parent.GetSceneObject());
    // From the first parent gone, the hybrid counts as on its way to the display.
    if (!merge.counted) {
        // Several parents make one hybrid, so only the first removal may count; otherwise a pair
        // would leave two hybrids in the save.
        merge.counted = true;
        ++hatchingCreatures;
    }
}

platform::Tween MergingStationController::HopEgg(SceneObject& laid) {
    // Without an exit the egg hops on the spot, which keeps the timing of the routine unchanged.
    const glm::vec3 target = eggExit ? eggExit->GetTransform().Position() : laid.GetTransform().Position();
    return platform::DOJump(laid.GetTransform(), target, 2.0f, 1, kEggHopSeconds).SetLink(laid);
}

CreatureStateController* MergingStationController::Hatch() {
    const SceneObject* exit = eggExit.Get();
    CreatureStateController* hatchling =
        offspringData ? CreateCreature(*offspringData,
                                       exit ? exit->GetTransform().Position() : GetTransform().Position())
                      : nullptr;
    if (!hatchling)
        return nullptr;
    // Marked as on display while still growing, yet it cannot be bought until PutOnDisplay adds it
    // to displayedCreatures, where TryBuyCreature looks.
    hatchling->isOnDisplay = true;
    ++mergesDone;
    onHatch.Invoke();
    // Starts at nothing, so the full-sized body does not show before the growth tween first sets
    // the scale.
    hatchling->GetTransform().SetLocalScale(glm::vec3(0.0f));
    return hatchling;
}

// Brings the station to a state the save can express, wherever the routine stopped. If a pair is
// stopped while rising, both parents are removed and hatchingCreatures goes up by one: enclosure
// counts of 1 and 1 with 0 on display are saved as 0, 0 and 1.
void MergingStationController::SettleStoppedMerge(MergeLeftovers& merge) {
    if (merge.holdsStation) {
        isSpawning = false;
        isMerging = false;
    }
    // Only the merge that switched the camera on switches it off here, so a stopped merge leaves
    // another's view alone.
    if (SceneObject* camera = mergeCam.Get(); camera && merge.cameraOn)
        camera->SetActive(false);
    // The parents the merge has taken are gone with it: the hybrid stays in the save.
    for (const Ref<CreatureStateController>& entry : merge.parents) {
        CreatureStateController* parent = entry.Get();
        if (!parent)
            continue;
        RemoveParent(merge, *parent);
    }
    if (SceneObject* laid = merge.egg.Get())
        GetScene().Destroy(*laid);
    // A hatchling already out joins the display at once; one not hatched yet comes back with the save.
    if (merge.hatched)
        PutOnDisplay(merge);
    SaveManager<SaveData>::SetDirty(this);
}

CreatureStateController* MergingStationController::CreateCreature(const CreatureData& data,
                                                                  glm::vec3 position) {
    const platform::Template* source = data.CreatureTemplate();
    if (!source || source->IsEmpty())
        return nullptr;
    SceneObject& body = GetScene().Instantiate(*source, position, kNoRotation);
    CreatureStateController* creature = body.GetComponent<CreatureStateController>();
    // A template without the creature component leaves a useless body, so it is removed again.
    // Callers see null both here and for a missing template.
    if (!creature)
        GetScene().Destroy(body);
    return creature;
}

bool MergingStationController::TryBuyCreature(const platform::InterfaceRef<IStationCustomer>& buyer) {
    IStationCustomer* customer = buyer.Get();
    if (!customer || currentDisplayCapacity < 1 || customer->CreatureBought())
        return false;
    const auto found = std::find_if(displayedCreatures.begin(), displayedCreatures.end(),
                                    [](const Ref<CreatureStateController>& c) { return c && !c->customer; });
    if (found != displayedCreatures.end()) {
        CreatureStateController& creature = **found;
        creature.customer = buyer;
        customer->SetCreatureBought(creature);
        creature.wasPurchased = true;
        // The jump moves the transform directly, so the navigation agent is switched off first to
        // leave the body to the tween.
        creature.ActivateNavigationAgent(false);
        const SceneObject* stand =
            customerInteractTransform.empty() ? nullptr : customerInteractTransform.front().Get();
        const glm::vec3 landing = stand ? stand->GetTransform().Position() : customer->BuyerPosition();
        // The jump ends a second later, when the creature or the buyer may be gone, so the
        // callback holds references and checks each before using it.
        Ref<CreatureStateController> bought(creature);
        platform::DOJump(creature.GetTransform(), landing, 3.0f, 1, kPurchaseJumpSeconds)
            .SetLink(creature.GetSceneObject())
            .OnComplete([bought, buyer] {
                if (CreatureStateController* pet = bought.Get())
                    pet->ChangeState<CreatureFollowCustomerState>();
                if (IStationCustomer* payer = buyer.Get())
                    payer->StartPaying();
            });
        stationCustomer = nullptr;
        // The creature leaves the list at the sale and not at the landing, so the next StateStep
        // already sees the free place. The variable creature refers to the object itself, not to
        // the list entry, and outlives the erase.
        displayedCreatures.erase(found);
        customer->OnPurchaseAccepted();
    }
    SaveManager<SaveData>::SetDirty(this);
    return true;
}

void MergingStationController::SaveState(IdleFramework::SavedEntityData& saveData) {
    for (CreatureType member : Extensions::GetFlags(acceptableCreatures))
        saveData.SetValue(CreatureTypeName(member), GetNumberOfCreatureWithType(member));
    // Merges themselves are not saved, so a hybrid on its way is stored as if displayed and stands
    // finished on the display after loading.
    saveData.SetValue("onDisplay", static_cast<int>(displayedCreatures.size()) + hatchingCreatures);
    saveData.SetValue("firstMerge", firstMerge);
}

void MergingStationController::AddSavedRanges(IdleFramework::SavedRanges& ranges) const {
    for (CreatureType member : Extensions::GetFlags(acceptableCreatures))
        ranges.push_back({CreatureTypeName(member), 0, kMaxSavedInEnclosure, true});
    // A negative authored capacity would put the upper bound below the lower one; max turns -1
    // into a range of 0 to 0.
    ranges.push_back({"onDisplay", 0, static_cast<double>(std::max(displayMaxCapacity, 0)), true});
}

void MergingStationController::LoadSavedState(IdleFramework::SavedEntityData& saveData) {
    for (CreatureType member : Extensions::GetFlags(acceptableCreatures)) {
        LoadEnclosuredCreatures(member, saveData.GetValue(CreatureTypeName(member), 0));
        // Tried after each species, but it succeeds only once all are present: starting empty with
        // two species, the first call finds no partner and the second can reserve a pair.
        TryToBreed();
    }
    LoadDisplayedCreatures(saveData.GetValue("onDisplay", 0));
    firstMerge = saveData.GetValue("firstMerge", firstMerge);
}

void MergingStationController::LoadEnclosuredCreatures(CreatureType type, int count) {
    GameManager* game = GameManager::Instance();
    const CreatureData* data = game ? game->FindCreatureDataByCreatureType(type) : nullptr;
    const int index = GetEnclosureIndex(type);
    const SceneObject* enclosure =
        index >= 0 && index < static_cast<int>(enclosures.size()) ? enclosures[index].Get() : nullptr;
    if (!data)
        return;
    const glm::vec3 position = enclosure ? enclosure->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        CreatureStateController* creature = CreateCreature(*data, position);
        // The remaining creatures would come from the same template, so the first failure ends the
        // loop.
        if (!creature)
            return;
        creature->SetMergingStation(this);
        // Loaded creatures go straight into the enclosure state, whereas delivered ones first get
        // CreatureGoToState to walk there.
        creature->ChangeState<CreatureEnclosureState>();
        creature->isEnclosured = true;
        creature->wasCaptured = true;
        creature->MoveToCapturedLayer();
        enclosuredCreatures.emplace_back(creature);
    }
}

void MergingStationController::LoadDisplayedCreatures(int count) {
    if (!offspringData)
        return;
    const SceneObject* shelf = display.Get();
    const glm::vec3 position = shelf ? shelf->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        CreatureStateController* creature = CreateCreature(*offspringData, position);
        if (!creature)
            return;
        creature->isOnDisplay = true;
        creature->MoveToCapturedLayer();
        // Added directly rather than through Hatch, so loading neither raises onHatch nor
        // increases mergesDone.
        displayedCreatures.emplace_back(creature);
    }
}
