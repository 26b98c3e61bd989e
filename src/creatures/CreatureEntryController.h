#pragma once

#include <vector>

#include "creatures/CreatureType.h"
#include "interaction/InteractionController.h"
#include "persistence/ISavedEntityListener.h"
#include "platform/scene/InterfaceRef.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class Image;
}  // namespace platform

class BodyPartController;
class ICreatureStation;

// An entry gate: when the player walks in, caught creatures of its species leave the group and walk
// into its enclosure, as long as the enclosure has room.
class CreatureEntryController : public InteractionController, public IdleFramework::ISavedEntityListener {
public:
    static void Fields(platform::FieldList<CreatureEntryController>& f);

    // The station on the same object, when there is one.
    ICreatureStation* MergingStation() const { return mergingStation.Get(); }
    const std::vector<platform::Ref<BodyPartController>>& Bodymasses() const { return bodymasses; }
    platform::SceneObject* Enclosure() const { return enclosure.Get(); }
    int EnclosureMaxCapacity() const { return enclosureMaxCapacity; }
    float CurrentEnclosureCapacity() const { return currentEnclosureCapacity; }

    // A body part that has arrived; counts towards the enclosure and may start a merge.
    void AddBodyMass(BodyPartController* bodyMass);
    void UpdateUI();

    platform::Ref<platform::SceneObject> enclosure;
    CreatureType acceptableCreatures = CreatureType::None;
    int enclosureMaxCapacity = 0;
    float currentEnclosureCapacity = 0;
    platform::Ref<platform::Image> creatureIcon;

    void Awake() override;
    void Start() override;
    void SaveState(IdleFramework::SavedEntityData&) override {}
    void LoadSavedState(IdleFramework::SavedEntityData&) override {}

protected:
    void OnInteractionBegin() override;

private:
    platform::InterfaceRef<ICreatureStation> mergingStation;
    // Body parts are the riding code's; the gate only counts them and never owns them.
    std::vector<platform::Ref<BodyPartController>> bodymasses;
};
