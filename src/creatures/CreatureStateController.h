#pragma once

#include "creatures/AICharacterController.h"
#include "creatures/BaseCreatureState.h"
#include "creatures/CreatureType.h"
#include "platform/scene/Object.h"

namespace IdleFramework {
class CreatureData;
}

class ICreatureStation;

// A creature: its species, the life-cycle flags the hunt, the stations and the customers set, and
// the rule that puts it into the enclosure, breeding or display state after every frame.
class CreatureStateController : public AICharacterController<BaseCreatureState> {
public:
    static constexpr const char* kCapturedLayer = "Captured";

    static void Fields(platform::FieldList<CreatureStateController>& f);

    IdleFramework::CreatureData* CreatureData() const { return creatureData; }
    // The station whose enclosure the creature belongs to, or null.
    ICreatureStation* MergingController() const;
    platform::Component* MergingControllerComponent() const { return mergingController.Get(); }
    // The station's component must implement ICreatureStation.
    void SetMergingStation(platform::Component* mergingStation) { mergingController = mergingStation; }

    void ActivateVFX(bool active);
    void ActivateNavigationAgent(bool value);
    // Puts the creature's object, and everything below it, on the "Captured" layer.
    void MoveToCapturedLayer();

    void Start() override;
    void LateUpdate() override;

    IdleFramework::CreatureData* creatureData = nullptr;
    platform::Ref<platform::SceneObject> runVFX;
    // The customer who bought it; the shop's customer component.
    platform::Ref<platform::Component> customer;
    bool wasCaptured = false;
    bool isBreeding = false;
    bool isReadyForBreeding = false;
    bool isEnclosured = false;
    bool isOnDisplay = false;
    bool wasPurchased = false;

protected:
    void UpdateAnimator() override {}

private:
    platform::Ref<platform::Component> mergingController;
};

// The creature's species; None for one without data.
CreatureType SpeciesOf(const CreatureStateController& creature);
