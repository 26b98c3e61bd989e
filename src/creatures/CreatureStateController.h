#pragma once

#include <utility>

#include "creatures/AICharacterController.h"
#include "creatures/BaseCreatureState.h"
#include "creatures/CreatureType.h"
#include "platform/scene/InterfaceRef.h"
#include "platform/scene/Object.h"

namespace IdleFramework {
class CreatureData;
}

class ICreatureBuyer;
class ICreatureStation;

// A creature: its species, the life-cycle flags the hunt, the stations and the customers set, and
// the rule that puts it into the enclosure, breeding or display state after every frame.
class CreatureStateController : public AICharacterController<BaseCreatureState> {
public:
    static constexpr const char* kCapturedLayer = "Captured";

    static void Fields(platform::FieldList<CreatureStateController>& f);

    IdleFramework::CreatureData* CreatureData() const { return creatureData; }
    // The station whose enclosure the creature belongs to, or null.
    ICreatureStation* MergingController() const { return mergingController.Get(); }
    platform::Component* MergingControllerComponent() const { return mergingController.GetComponent(); }
    void SetMergingStation(platform::InterfaceRef<ICreatureStation> station) {
        mergingController = std::move(station);
    }

    void ActivateVFX(bool active);
    void ActivateNavigationAgent(bool value);
    // Not caught, penned, shown or sold: one of the nests' (or the tutorial's) creatures outdoors.
    bool IsWild() const { return !wasCaptured && !isEnclosured && !isOnDisplay && !wasPurchased; }
    // Puts the creature's object, and everything below it, on the "Captured" layer.
    void MoveToCapturedLayer();

    void Start() override;
    void LateUpdate() override;

    IdleFramework::CreatureData* creatureData = nullptr;
    platform::Ref<platform::SceneObject> runVFX;
    // The customer who bought it and whom it follows out.
    platform::InterfaceRef<ICreatureBuyer> customer;
    bool wasCaptured = false;
    bool isBreeding = false;
    bool isReadyForBreeding = false;
    bool isEnclosured = false;
    bool isOnDisplay = false;
    bool wasPurchased = false;

protected:
    void UpdateAnimator() override {}

private:
    platform::InterfaceRef<ICreatureStation> mergingController;
};

// The creature's species; None for one without data.
CreatureType SpeciesOf(const CreatureStateController& creature);
