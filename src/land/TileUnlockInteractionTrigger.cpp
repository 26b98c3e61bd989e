/*
 * Sells a tile in steps and stages its opening. CanStepInteraction gates each payment,
 * OnStepInteraction lowers unlockCost and, at zero, asks the tile to unlock. The celebration and
 * rewards hang on the tile's own onUnlock, heard through the listener added in Start, not on the
 * payment. StateStep takes what is shown from the tile's state, so the tile remains the authority
 * and the unlocked flag here is just a copy.
 */
#include "land/TileUnlockInteractionTrigger.h"

#include <algorithm>
#include <cmath>

#include "foundation/Extensions.h"
#include "foundation/ObjectExtensions.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "land/TileController.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"

namespace Extensions = IdleFramework::Extensions;

// Start, StateStep and the payment all use the tile found here, so it has to be looked up first.
void TileUnlockInteractionTrigger::Awake() {
    tile = GetSceneObject().GetComponentInParent<TileController>(true);
    unlocked = tile && tile->Unlocked();
}

void TileUnlockInteractionTrigger::OnEnable() {
    // A nonzero id means already subscribed, so enabling twice adds no second listener.
    if (!tileCurrency || currencyListener)
        return;
    platform::Ref<TileUnlockInteractionTrigger> self(this);
    currencyListener = tileCurrency->onInvalidate.AddListener([self] {
        if (self)
            self->UpdateCost();
    });
}

void TileUnlockInteractionTrigger::OnDisable() {
    if (tileCurrency && currencyListener)
        tileCurrency->onInvalidate.RemoveListener(currencyListener);
    // Cleared so that the next OnEnable subscribes again.
    currencyListener = 0;
}

// This listener lasts until OnDestroy, unlike the currency one, so disabling the spot does not
// drop it.
void TileUnlockInteractionTrigger::Start() {
    if (TileController* paidFor = tile.Get()) {
        platform::Ref<TileUnlockInteractionTrigger> self(this);
        unlockListener = paidFor->onUnlock.AddListener([self] {
            if (self)
                self->OnTileUnlocked();
        });
    }
    UpdateCost();
}

void TileUnlockInteractionTrigger::OnDestroy() {
    if (TileController* paidFor = tile.Get())
        paidFor->onUnlock.RemoveListener(unlockListener);
}

// Moves from minSpend to maxSpend with the step percentage, rounded up to whole money. With the
// defaults, 0.25 gives 1 + 99 * 0.25 = 25.75, so 26.
float TileUnlockInteractionTrigger::CurrentStepAmount() const {
    return std::ceil(minSpend + (maxSpend - minSpend) * CurrentStepPercent());
}

// Without a tile currency the count is 0, so only a requirement of 0 or less is met.
float TileUnlockInteractionTrigger::OwnedTiles() const {
    return tileCurrency ? tileCurrency->Amount() : 0.0f;
}

// Shows one of two things: the remaining price with the coin icon, or, while tiles are lacking,
// owned over required with the tile icon. It must run again whenever either number changes, hence
// the calls from the currency listener and after each payment.
void TileUnlockInteractionTrigger::UpdateCost() {
    const bool met = TileRequirementMet();
    if (platform::SceneObject* coin = coinIcon.Get())
        ObjectExtensions::ToggleActive(*coin, met);
    if (platform::SceneObject* tiles = tileIcon.Get())
        ObjectExtensions::ToggleActive(*tiles, !met);
    platform::TextLabel* label = costLabel.Get();
    if (!label)
        return;
    if (met) {
        label->SetText(Extensions::FormatCoins(unlockCost.amount));
    } else {
        label->SetText(Extensions::FormatCoins(OwnedTiles()) + "/" +
                       Extensions::FormatCoins(tilesRequiredToUnlock));
    }
}

void TileUnlockInteractionTrigger::StateStep() {
    StepInteractionController::StateStep();
    const bool tileUnlocked = tile && tile->Unlocked();
    unlocked = tileUnlocked;
    if (platform::SceneObject* land = tileContainer.Get())
        ObjectExtensions::ToggleActive(*land, tileUnlocked);
    // Price and pad share this condition so that they appear and vanish together.
    const bool forSale = !tileUnlocked && IsInteractable();
    if (platform::SceneObject* price = costContainer.Get())
        ObjectExtensions::ToggleActive(*price, forSale);
    if (platform::SceneObject* disc = pad.Get())
        ObjectExtensions::ToggleActive(*disc, forSale);
}

// Also guards OnStepInteraction, which uses the tile and the currency without testing them. Less
// than one whole unit of money is not enough for a step.
bool TileUnlockInteractionTrigger::CanStepInteraction() {
    if (!TileRequirementMet() || !tile || tile->Unlocked())
        return false;
    return unlockCost.currencyData && unlockCost.currencyData->Amount() >= 1;
}

void TileUnlockInteractionTrigger::OnStepInteraction() {
    // A price of zero skips the payment, and the tile opens on the first step.
    if (unlockCost.amount > 0) {
        // The smallest of the three: with 30 left, a step of 26 and 10 owned, 10 is spent. As the
        // spend is capped at what is left, the last payment brings the price to exactly 0, which
        // the equality test below relies on.
        const float spend =
            std::min({unlockCost.amount, CurrentStepAmount(), unlockCost.currencyData->Amount()});
        if (unlockCost.currencyData->TryRemoveAmount(spend)) {
            unlockCost.amount -= spend;
            UpdateCost();
            ShowSpent(spend);
        }
    }
    if (unlockCost.amount == 0) {
        tile->UnlockPaidFor();
        EndInteraction();
    }
}

// Call it after the price has been lowered: the last argument tells the tally whether this was the
// final payment. A result of 0 means no number is shown for now.
void TileUnlockInteractionTrigger::ShowSpent(float spend) {
    if (const float shown = spent_.Add(spend, platform::Time::time(), unlockCost.amount == 0); shown > 0)
        FloatingNumber::Spawn(GetScene(), spentNumber, GetTransform().Position() + glm::vec3(0, 2.6f, 0),
                              "-" + IdleFramework::Extensions::FormatCoins(shown));
}

void TileUnlockInteractionTrigger::OnTileUnlocked() {
    unlocked = true;
    onUnlock.Invoke();

    if (platform::SceneObject* land = tile->unlockedState.Get()) {
        platform::Transform& rising = land->GetTransform();
        // Set before the tweens start, so the land begins three units down and at no size instead
        // of flashing in place. Both tweens run together for one second and end at height 0 and
        // scale 1.
        rising.SetLocalPosition({0, -3, 0});
        rising.SetLocalScale(glm::vec3(0.0f));
        platform::Sequence popUp = platform::Tweens().Sequence();
        popUp.Insert(0.0f, platform::DOScale(rising, 1.0f, 1.0f).SetEase(platform::Ease::OutBounce))
            .Insert(0.0f, platform::DOLocalMoveY(rising, 0.0f, 1.0f).SetEase(platform::Ease::OutBounce))
            .SetLink(*land);
        if (!unlockFx.IsEmpty()) {
            platform::Ref<TileUnlockInteractionTrigger> self(this);
            // Fires at 0.6 seconds, while the land is still bouncing, so the trigger is checked
            // again through its Ref.
            popUp.InsertCallback(0.6f, [self] {
                if (self)
                    self->GetScene().Instantiate(self->unlockFx, &self->GetTransform());
            });
        }
    }

    // Without an idle manager the land still rises, but no tile is counted and no experience
    // granted.
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    if (!idle)
        return;
    if (tileCurrency) {
        if (IdleFramework::CurrencyController* tiles = idle->GetCurrency(*tileCurrency))
            tiles->AddAmount(1);
    }
    idle->AddXp(unlockXp);
}
