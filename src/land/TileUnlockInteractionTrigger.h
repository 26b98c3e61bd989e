#pragma once

#include "foundation/FloatingNumber.h"
#include "idle/CurrencyData.h"
#include "interaction/StepInteractionController.h"
#include "land/UnlockableController.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Template.h"

class TileController;
namespace platform {
class TextLabel;
}
namespace platform {
class SceneObject;
}

// The pay spot of a locked tile. It first asks for a number of owned tiles (counted in the tile
// currency), then takes the price in money step by step; on unlocking it pops the land up, counts the
// tile and grants experience. The remaining price is not saved.
class TileUnlockInteractionTrigger : public StepInteractionController {
public:
    static void Fields(platform::FieldList<TileUnlockInteractionTrigger>& f);

    float minSpend = 1;
    float maxSpend = 100;
    IdleFramework::CurrencyData* tileCurrency = nullptr;
    float tilesRequiredToUnlock = 0;
    IdleFramework::Amount unlockCost;
    float unlockXp = 10;
    platform::Ref<platform::SceneObject> tileContainer;
    platform::Ref<platform::SceneObject> triggersContainer;
    platform::Ref<platform::SceneObject> costContainer;
    // The disc the player stands on to pay: shown with the price, so none is left on land once bought.
    platform::Ref<platform::SceneObject> pad;
    platform::Ref<platform::TextLabel> costLabel;
    platform::Ref<platform::SceneObject> coinIcon;
    platform::Ref<platform::SceneObject> tileIcon;
    platform::Template unlockFx;
    platform::Template coinTemplate;
    // The coins paid rising over the spot ("-60").
    platform::Template spentNumber;
    UnlockEvent onUnlock;
    platform::Ref<TileController> tile;

    bool Unlocked() const { return unlocked; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void StateStep() override;
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

private:
    float CurrentStepAmount() const;
    float OwnedTiles() const;
    bool TileRequirementMet() const { return OwnedTiles() >= tilesRequiredToUnlock; }
    void UpdateCost();
    void OnTileUnlocked();
    void ShowSpent(float spend);

    bool unlocked = false;
    SpendTally spent_;
    platform::ListenerId currencyListener = 0;
    platform::ListenerId unlockListener = 0;
};
