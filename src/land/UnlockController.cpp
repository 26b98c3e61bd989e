/*
 * Collects the price of the unlockable on the same object in steps and keeps the unpaid rest in
 * the save. Each accepted payment lowers cost.amount, marks the save dirty, refreshes the label
 * and overlay and throws a token; the one that reaches zero unlocks. Loading replaces cost.amount
 * with the saved rest, so that field is always the amount still owed, while authoredPrice
 * remembers the full price.
 */
#include "land/UnlockController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/Extensions.h"
#include "foundation/MainOverlay.h"
#include "land/RotateAroundPoint.h"
#include "land/UnlockableController.h"
#include "persistence/SaveImplementation.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"

using IdleFramework::SaveData;
using IdleFramework::SaveManager;

void UnlockController::Awake() {
    SaveManager<SaveData>::AddListener(this);
    unlockable = GetComponent<UnlockableController>();
    // Kept apart because payments and loading change cost.amount; AddSavedRanges needs the full
    // price as its upper limit.
    authoredPrice = cost.amount;
    UpdateState(false);
}

// Rounds up to whole money: with minSpend 5, maxSpend 50 and a percentage of 0.5, 27.5 becomes 28.
float UnlockController::CurrentStepAmount() const {
    return std::ceil(minSpend + (maxSpend - minSpend) * CurrentStepPercent());
}

// OnStepInteraction uses the unlockable and the currency without testing them, so it depends on
// this check having passed.
bool UnlockController::CanStepInteraction() {
    const UnlockableController* target = unlockable.Get();
    // Without an unlockable there is nothing to pay for.
    if (!target || target->Unlocked())
        return false;
    return cost.currencyData && cost.currencyData->Amount() >= 1;
}

void UnlockController::OnStepInteraction() {
    // A locked spot with nothing left to pay (a damaged save) would otherwise stay locked for ever.
    if (cost.amount <= 0) {
        unlockable->UnlockPaidFor();
        EndInteraction();
        return;
    }
    // A step of 28 with 12 owed and 40 owned spends 12. The cap at the amount owed makes the final
    // subtraction give exactly 0, as the test at the end needs.
    const float spend = std::min({CurrentStepAmount(), cost.amount, cost.currencyData->Amount()});
    // A refused withdrawal leaves the price, the save and the display as they were.
    if (!cost.currencyData->TryRemoveAmount(spend))
        return;
    cost.amount -= spend;
    SaveManager<SaveData>::SetDirty(this);
    UpdateState(false);
    PlaySpendAnimation();
    // Must follow the subtraction, since the tally is told here whether the price is now fully
    // paid.
    if (const float shown = spent_.Add(spend, platform::Time::time(), cost.amount == 0); shown > 0)
        FloatingNumber::Spawn(GetScene(), spentNumber, GetTransform().Position() + glm::vec3(0, 2.6f, 0),
                              "-" + IdleFramework::Extensions::FormatCoins(shown));
    if (cost.amount == 0) {
        unlockable->UnlockPaidFor();
        EndInteraction();
    }
}

void UnlockController::UpdateState(bool /*instant*/) {
    if (platform::TextLabel* label = costLabel.Get())
        label->SetText(IdleFramework::Extensions::FormatCoins(cost.amount));
    MainOverlay::Refresh();
}

// Keeps the player found last time and searches again only once that one is gone, being destroyed
// or inactive. May still return null when the scene has none.
const PlayerController* UnlockController::Player() {
    const PlayerController* kept = thrower.Get();
    if (!kept || kept->IsDestroyMarked() || !kept->GetSceneObject().ActiveInHierarchy())
        thrower = GetScene().FindObjectOfType<PlayerController>();
    return thrower.Get();
}

void UnlockController::PlaySpendAnimation() {
    if (resourceTemplate.IsEmpty())
        return;
    const PlayerController* player = Player();
    if (!player)
        return;
    const platform::Transform& from = player->GetTransform();
    const platform::SceneObject* body = player->Character();
    // The character's facing is preferred over the player object's own, so the token appears ahead
    // of the visible body.
    const glm::vec3 forward = body ? body->GetTransform().Forward() : from.Forward();
    // Scatters the tokens: each starts two units up and between 0 and 2 units ahead.
    const float reach = std::uniform_real_distribution<float>(0.0f, 1.0f)(IdleFramework::Extensions::rng());

    platform::SceneObject& token = GetScene().Instantiate(resourceTemplate);
    platform::Transform& placement = token.GetTransform();
    placement.SetPosition(from.Position() + glm::vec3(0, 2, 0) + reach * 2.0f * forward);
    // The spin goes on the first child, leaving the root to the jump and the shrinking; a token
    // without children has to spin at its root.
    platform::SceneObject& spinning = placement.ChildCount() > 0 ? placement.GetChild(0).Owner() : token;
    spinning.AddComponent<RotateAroundPoint>();
    placement.SetLocalScale(glm::vec3(resourceScale));

    platform::Ref<platform::SceneObject> thrown(token);
    // The shrink starts halfway through the 0.6 second jump and ends with it, so the token
    // vanishes on arrival and is then destroyed.
    platform::Tweens()
        .Sequence()
        .Insert(0.0f, platform::DOJump(placement, GetTransform().Position(), 3.0f, 1, 0.6f))
        .Insert(0.3f, platform::DOScale(placement, 0.0f, 0.3f).SetEase(platform::Ease::InCubic))
        .SetLink(token)
        .OnComplete([thrown] {
            if (platform::SceneObject* done = thrown.Get())
                done->GetScene().Destroy(*done);
        });
}

void UnlockController::SaveState(IdleFramework::SavedEntityData& saveData) {
    saveData.SetValue("amount", cost.amount);
}

void UnlockController::LoadSavedState(IdleFramework::SavedEntityData& saveData) {
    // An entry without the key leaves the current price in place.
    cost.amount = saveData.GetValue("amount", cost.amount);
    UpdateState(false);
}

void UnlockController::AddSavedRanges(IdleFramework::SavedRanges& ranges) const {
    // The saved rest lies between nothing and the full price, 0 to 250 for a price of 250. A
    // negative authored price is raised to 0 to keep the range from turning upside down.
    ranges.push_back({"amount", 0, std::max(0.0f, authoredPrice)});
}
