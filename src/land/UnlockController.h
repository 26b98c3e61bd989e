#pragma once

#include "foundation/FloatingNumber.h"
#include "idle/CurrencyData.h"
#include "interaction/StepInteractionController.h"
#include "persistence/ISavedEntityListener.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Template.h"

class PlayerController;
class UnlockableController;
namespace platform {
class TextLabel;
}

// The pay spot of an unlockable on the same object: while the player stands in its volume it spends
// money in growing steps, throws a token from the player at each step, and unlocks when the price is
// paid. The remaining price is saved under "amount".
class UnlockController : public StepInteractionController, public IdleFramework::ISavedEntityListener {
public:
    static void Fields(platform::FieldList<UnlockController>& f);

    float minSpend = 1;
    float maxSpend = 100;
    IdleFramework::Amount cost;
    platform::Ref<platform::TextLabel> costLabel;
    platform::Template resourceTemplate;
    // The coins paid rising over the spot ("-400").
    platform::Template spentNumber;
    float resourceScale = 2;
    platform::Ref<UnlockableController> unlockable;

    void Awake() override;
    void SaveState(IdleFramework::SavedEntityData& saveData) override;
    void LoadSavedState(IdleFramework::SavedEntityData& saveData) override;
    // The remaining price lies between nothing and the authored price.
    void AddSavedRanges(IdleFramework::SavedRanges& ranges) const override;

protected:
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

private:
    SpendTally spent_;
    float CurrentStepAmount() const;
    void UpdateState(bool instant);
    void PlaySpendAnimation();
    // The active player character the tokens fly from.
    const PlayerController* Player();

    // Needed at every step; kept so the scene is not searched for it each time.
    platform::Ref<PlayerController> thrower;
    float authoredPrice = 0;
};
