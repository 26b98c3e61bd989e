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
#include "platform/tween/Tweens.h"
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

}  // namespace

void MergingStationController::Awake() {
    SaveManager<SaveData>::AddListener(this);
}

void MergingStationController::Start() {
    GameManager* game = GameManager::Instance();
    size_t sign = 0;
    for (CreatureType species : AcceptedSpecies()) {
        const CreatureData* data = game ? game->FindCreatureDataByCreatureType(species) : nullptr;
        if (!data || sign >= creatureIcons.size())
            continue;
        SceneObject* icon = creatureIcons[sign++].Get();
        platform::Image* image = icon ? icon->GetComponentInChildren<platform::Image>(true) : nullptr;
        if (image)
            image->SetTexture(SpeciesIcon(*data));
    }
}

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
                                          return c && SpeciesOf(*c) == species && !c->isBreeding;
                                      });
        if (!free)
            return false;
    }
    return true;
}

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
                creature->isBreeding = true;
                breedingCreatures.push_back(entry);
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
    const int others = static_cast<int>(enclosuredCreatures.size()) - first;
    return std::min(first, std::abs(others));
}

int MergingStationController::GetNumberOfCreatureWithType(CreatureType type) const {
    return static_cast<int>(
        std::count_if(enclosuredCreatures.begin(), enclosuredCreatures.end(),
                      [type](const Ref<CreatureStateController>& c) { return c && SpeciesOf(*c) == type; }));
}

int MergingStationController::GetEnclosureIndex(CreatureType type) const {
    const std::vector<CreatureType> species = AcceptedSpecies();
    const auto found = std::find(species.begin(), species.end(), type);
    return found == species.end() ? -1 : static_cast<int>(found - species.begin());
}

void MergingStationController::SpawnEgg() {
    if (isSpawning)
        return;
    isSpawning = true;
    StartRoutine(EggRoutine(breedingCreatures));
}

platform::Routine MergingStationController::EggRoutine(CreatureList parents) {
    auto merge = std::make_shared<MergeInProgress>();
    for (const Ref<CreatureStateController>& parent : parents) {
        if (CreatureStateController* creature = parent.Get())
            MergeAway(*creature, merge);
    }
    onMerge.Invoke();
    if (firstMerge) {
        firstMerge = false;
        if (SceneObject* camera = mergeCam.Get())
            camera->SetActive(true);
    }
    SaveManager<SaveData>::SetDirty(this);
    co_await platform::WaitForSeconds(breedingTime);

    isSpawning = false;
    isMerging = false;
    TryToBreed();
    if (SceneObject* laid = merge->egg.Get())
        HopEgg(*laid);
    co_await platform::WaitForSeconds(kHatchDelay);

    if (SceneObject* camera = mergeCam.Get())
        camera->SetActive(false);
    Hatch(merge);
    SaveManager<SaveData>::SetDirty(this);
}

void MergingStationController::MergeAway(CreatureStateController& parent,
                                         const std::shared_ptr<MergeInProgress>& merge) {
    platform::Scene& scene = GetScene();
    platform::Transform& body = parent.GetTransform();
    if (!mergeVFX.IsEmpty()) {
        SceneObject& effect = scene.Instantiate(mergeVFX, body.Position(), kNoRotation);
        if (const CreatureData* data = parent.CreatureData()) {
            std::vector<platform::ParticleEffect*> particles;
            effect.GetComponentsInChildren(particles, true);
            for (platform::ParticleEffect* sparkles : particles)
                sparkles->SetColor(data->MergeVFXMaterial());
        }
        scene.Destroy(effect, kMergeVFXSeconds);
    }
    Ref<MergingStationController> station(this);
    Ref<CreatureStateController> merged(parent);
    platform::DOMoveY(body, kRiseHeight, kRiseSeconds)
        .SetLink(parent.GetSceneObject())
        .OnComplete([station, merged, merge] {
            MergingStationController* self = station.Get();
            CreatureStateController* creature = merged.Get();
            if (!self || !creature || merge->egg || self->egg.IsEmpty())
                return;
            merge->egg =
                &self->GetScene().Instantiate(self->egg, creature->GetTransform().Position(), kNoRotation);
        });
    platform::DOScale(body, 0.0f, kShrinkSeconds)
        .SetLink(parent.GetSceneObject())
        .OnComplete([station, merged, merge] {
            MergingStationController* self = station.Get();
            CreatureStateController* creature = merged.Get();
            if (!self || !creature)
                return;
            std::erase(self->enclosuredCreatures, merged);
            self->GetScene().Destroy(creature->GetSceneObject());
            // The parents are gone: until it reaches the display, the hybrid is what the save keeps.
            if (!merge->parentsGone) {
                merge->parentsGone = true;
                ++self->hatchingCreatures;
            }
            SaveManager<SaveData>::SetDirty(self);
        });
}

void MergingStationController::HopEgg(SceneObject& laid) {
    const glm::vec3 target = eggExit ? eggExit->GetTransform().Position() : laid.GetTransform().Position();
    Ref<SceneObject> hopping(laid);
    platform::DOJump(laid.GetTransform(), target, 2.0f, 1, kEggHopSeconds)
        .SetLink(laid)
        .OnComplete([hopping] {
            SceneObject* landed = hopping.Get();
            if (!landed)
                return;
            if (auto* wobble = landed->GetComponentInChildren<platform::Animator>(true))
                wobble->SetEnabled(true);
            landed->GetScene().Destroy(*landed, kEggSecondsAfterHop);
        });
}

void MergingStationController::Hatch(const std::shared_ptr<MergeInProgress>& merge) {
    const SceneObject* exit = eggExit.Get();
    CreatureStateController* hatchling =
        offspringData ? CreateCreature(*offspringData,
                                       exit ? exit->GetTransform().Position() : GetTransform().Position())
                      : nullptr;
    if (!hatchling) {
        if (merge->parentsGone)
            --hatchingCreatures;
        return;
    }
    hatchling->isOnDisplay = true;
    ++mergesDone;
    onHatch.Invoke();
    platform::Transform& body = hatchling->GetTransform();
    body.SetLocalScale(glm::vec3(0.0f));
    Ref<MergingStationController> station(this);
    Ref<CreatureStateController> born(hatchling);
    platform::Ref<platform::SceneObject> popping(hatchling->GetSceneObject());
    platform::DOValue(0.0f, kGrowSeconds, kGrowSeconds,
                      [popping](float seconds) {
                          if (SceneObject* grown = popping.Get())
                              grown->GetTransform().SetLocalScale(PopScale(seconds));
                      })
        .SetEase(platform::Ease::Linear)
        .SetLink(hatchling->GetSceneObject())
        .OnComplete([station, born, merge] {
            MergingStationController* self = station.Get();
            if (!self)
                return;
            if (merge->parentsGone)
                --self->hatchingCreatures;
            if (born)
                self->displayedCreatures.push_back(born);
            SaveManager<SaveData>::SetDirty(self);
        });
}

CreatureStateController* MergingStationController::CreateCreature(const CreatureData& data,
                                                                  glm::vec3 position) {
    const platform::Template* source = data.CreatureTemplate();
    if (!source || source->IsEmpty())
        return nullptr;
    SceneObject& body = GetScene().Instantiate(*source, position, kNoRotation);
    CreatureStateController* creature = body.GetComponent<CreatureStateController>();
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
        creature.ActivateNavigationAgent(false);
        const SceneObject* stand =
            customerInteractTransform.empty() ? nullptr : customerInteractTransform.front().Get();
        const glm::vec3 landing = stand ? stand->GetTransform().Position() : customer->BuyerPosition();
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
        displayedCreatures.erase(found);
        customer->OnPurchaseAccepted();
    }
    SaveManager<SaveData>::SetDirty(this);
    return true;
}

void MergingStationController::SaveState(IdleFramework::SavedEntityData& saveData) {
    for (CreatureType member : Extensions::GetFlags(acceptableCreatures))
        saveData.SetValue(CreatureTypeName(member), GetNumberOfCreatureWithType(member));
    saveData.SetValue("onDisplay", static_cast<int>(displayedCreatures.size()) + hatchingCreatures);
    saveData.SetValue("firstMerge", firstMerge);
}

void MergingStationController::AddSavedRanges(IdleFramework::SavedRanges& ranges) const {
    for (CreatureType member : Extensions::GetFlags(acceptableCreatures))
        ranges.push_back({CreatureTypeName(member), 0, kMaxSavedInEnclosure, true});
    ranges.push_back({"onDisplay", 0, static_cast<double>(std::max(displayMaxCapacity, 0)), true});
}

void MergingStationController::LoadSavedState(IdleFramework::SavedEntityData& saveData) {
    for (CreatureType member : Extensions::GetFlags(acceptableCreatures)) {
        LoadEnclosuredCreatures(member, saveData.GetValue(CreatureTypeName(member), 0));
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
        if (!creature)
            return;
        creature->SetMergingStation(this);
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
        displayedCreatures.emplace_back(creature);
    }
}
