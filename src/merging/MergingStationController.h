#pragma once

#include <vector>

#include "creatures/CreatureStation.h"
#include "creatures/CreatureType.h"
#include "interaction/InteractionController.h"
#include "persistence/ISavedEntityListener.h"
#include "platform/events/Event.h"
#include "platform/scene/InterfaceRef.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace IdleFramework {
class CreatureData;
}

class CreatureStateController;
class IStationCustomer;

// Where two caught species become one hybrid. The player walks in with creatures following; those of
// an accepted species walk into their enclosures. With one free creature of each accepted species and
// room on the display, the station merges them: effect, egg, hop, and a hybrid hatches onto the
// display, where customers buy it. Its enclosures, display and first merge are saved.
class MergingStationController : public InteractionController,
                                 public ICreatureStation,
                                 public IdleFramework::ISavedEntityListener {
public:
    using CreatureList = std::vector<platform::Ref<CreatureStateController>>;

    static void Fields(platform::FieldList<MergingStationController>& f);

    // One enclosure point per accepted species, in the order of GetEnclosureIndex.
    std::vector<platform::Ref<platform::SceneObject>> enclosures;
    CreatureType acceptableCreatures = CreatureType::None;
    // Signs showing the accepted species' icons, one per species.
    std::vector<platform::Ref<platform::SceneObject>> creatureIcons;
    platform::Ref<platform::SceneObject> deliveryPoint;
    // Where creatures restored onto the display appear.
    platform::Ref<platform::SceneObject> display;
    // Where buyers stand; a bought creature jumps to the first.
    std::vector<platform::Ref<platform::SceneObject>> customerInteractTransform;
    // A merge starts only while fewer creatures than this are on display.
    int displayMaxCapacity = 0;
    // The customer sent to this station; cleared by a purchase.
    platform::InterfaceRef<IStationCustomer> stationCustomer;
    platform::Ref<platform::SceneObject> eggExit;
    // Seconds from the start of a merge to the egg's hop (which waits for the parents to be gone).
    float breedingTime = 4;
    platform::Template egg;
    IdleFramework::CreatureData* offspringData = nullptr;
    platform::Template mergeVFX;
    // Shown during the station's first merge, ever.
    platform::Ref<platform::SceneObject> mergeCam;
    bool firstMerge = true;
    // For the scene's sounds: parents merging away, and the hybrid hatching from the egg.
    platform::Event<> onMerge;
    platform::Event<> onHatch;
    bool isSpawning = false;
    bool isMerging = false;

    // ICreatureStation
    platform::Transform* DeliveryPoint() const override {
        return deliveryPoint ? &deliveryPoint->GetTransform() : nullptr;
    }
    const std::vector<platform::Ref<platform::SceneObject>>& Enclosures() const override {
        return enclosures;
    }
    int GetEnclosureIndex(CreatureType type) const override;
    platform::Transform* EggExit() const override { return eggExit ? &eggExit->GetTransform() : nullptr; }
    const CreatureList& BreedingCreatures() const override { return breedingCreatures; }
    const CreatureList& DisplayedCreatures() const override { return displayedCreatures; }
    void TryToBreed() override;

    // Taken in: walking to the delivery point, in the enclosures, or being merged.
    const CreatureList& EnclosuredCreatures() const { return enclosuredCreatures; }
    const std::vector<platform::Ref<platform::SceneObject>>& CustomerInteractTransform() const {
        return customerInteractTransform;
    }
    float CurrentDisplayCapacity() const { return currentDisplayCapacity; }
    // Hybrids whose parents are gone but who have not reached the display yet (saved as on display).
    int HatchingCreatures() const { return hatchingCreatures; }
    // Hybrids hatched since the game started (not saved), for the run report.
    int MergesDone() const { return mergesDone; }

    // The species it takes in, one of each to a merge: None left out, in ascending order.
    std::vector<CreatureType> AcceptedSpecies() const;
    // How many merges the enclosures allow for the first accepted species.
    int numberOfPairs() const;
    void SpawnEgg();
    // Hands the first unreserved displayed creature to the customer. False while nothing is on
    // display or the customer holds a creature already.
    bool TryBuyCreature(const platform::InterfaceRef<IStationCustomer>& buyer);

    void Awake() override;
    void Start() override;
    void SaveState(IdleFramework::SavedEntityData& saveData) override;
    void LoadSavedState(IdleFramework::SavedEntityData& saveData) override;
    // Each enclosure up to kMaxSavedInEnclosure, the display up to its capacity.
    void AddSavedRanges(IdleFramework::SavedRanges& ranges) const override;

    // Every creature of a pen is a live agent rebuilt at load: a save cannot ask for more than this.
    static constexpr int kMaxSavedInEnclosure = 250;

protected:
    void StateStep() override;
    void OnInteractionBegin() override;

private:
    bool HasEnoughCreatures() const;
    void TryAddToEnclosure();
    int GetNumberOfCreatureWithType(CreatureType type) const;
    void LoadEnclosuredCreatures(CreatureType type, int count);
    void LoadDisplayedCreatures(int count);
    CreatureStateController* CreateCreature(const IdleFramework::CreatureData& data, glm::vec3 position);
    struct MergeLeftovers;
    // One merge, top to bottom: the parents rise and shrink away, the egg hops out, the hybrid hatches
    // and grows onto the display.
    platform::Routine MergeRoutine(CreatureList parents);
    void StartMergeEffect(const CreatureStateController& parent);
    void RemoveParent(MergeLeftovers& merge, CreatureStateController& parent);
    platform::Tween HopEgg(platform::SceneObject& laid);
    CreatureStateController* Hatch();
    void PutOnDisplay(MergeLeftovers& merge);
    // Clears up after a merge stopped midway, its object switched off or destroyed.
    void SettleStoppedMerge(MergeLeftovers& leftovers);

    CreatureList enclosuredCreatures;
    CreatureList displayedCreatures;
    CreatureList breedingCreatures;
    float currentDisplayCapacity = 0;
    // Hybrids whose parents are already gone but who have not reached the display yet; saved as on
    // display, so a restart in between loses neither.
    int hatchingCreatures = 0;
    int mergesDone = 0;
};
