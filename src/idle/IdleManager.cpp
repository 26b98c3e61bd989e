/*
 * Ties sales, money, experience and game speed together. A sale pays into the first currency,
 * tells the onSale listeners and then adds experience. Reaching the level's requirement locks
 * levelling, and AddXp is ignored until LevelUp confirms the step. Awake registers for saving,
 * Start loads, and Update hands the current speed to the tweens.
 */
#include "idle/IdleManager.h"

#include <algorithm>

#include "idle/CurrencyController.h"
#include "idle/ExtensionsScaling.h"
#include "idle/LevelModifierController.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "persistence/SaveImplementation.h"
#include "platform/tween/Tweens.h"

namespace IdleFramework {

float IdleManager::CurrentLevelXp() const {
    const LevelModifierController* modifier = levelModifier.Get();
    return modifier ? modifier->CurrentModifier() : 0.0f;
}

float IdleManager::CurrentLevelReward() const {
    const ProductController* reward = levelReward.Get();
    return reward ? reward->CurrentPrice() : 0.0f;
}

void IdleManager::AddXp(float value) {
    if (levelLocked)
        return;
    // A maxLevel of 0 or below means no limit; with a limit of 5, experience stops counting at
    // level 5.
    if (maxLevel > 0 && level == maxLevel)
        return;
    xp += value;
    // With a requirement of 100, 95 xp plus a gain of 10 locks the level and leaves xp at 0. The
    // level itself stays unchanged until LevelUp, so onLevelUp listeners still read the old one.
    if (xp >= CurrentLevelXp()) {
        // What goes beyond the requirement is dropped, not carried over.
        levelLocked = true;
        xp = 0;
        onLevelUp.Invoke();
        onInvalidate.Invoke();
    }
    IdleFramework::SaveManager<SaveData>::SetDirty(this);
}

void IdleManager::LevelUp() {
    if (!levelLocked)
        return;
    // Unlocking lets AddXp count again, now towards the requirement of the raised level.
    levelLocked = false;
    ++level;
    IdleFramework::SaveManager<SaveData>::SetDirty(this);
    onInvalidate.Invoke();
}

void IdleManager::AddLevelUpReward() {
    const float reward = CurrentLevelReward();
    if (reward > 0)
        AddMoney(reward);
}

CurrencyController* IdleManager::MainCurrency() const {
    return currencies.empty() ? nullptr : currencies.front().Get();
}

float IdleManager::CurrentMoney() const {
    const CurrencyController* money = MainCurrency();
    return money ? money->Amount() : 0.0f;
}

void IdleManager::AddMoney(float value) {
    if (CurrencyController* money = MainCurrency())
        money->AddAmount(value);
}

bool IdleManager::HasEnoughMoney(float value) const {
    return value <= CurrentMoney();
}

bool IdleManager::TryRemoveMoney(float value) {
    CurrencyController* money = MainCurrency();
    return money && money->TryRemoveAmount(value);
}

bool IdleManager::MakeSale(ProductController& product) {
    // The money is paid before onSale, so its listeners see the new balance; the experience
    // follows, so a level-up it causes is announced after the sale.
    AddMoney(product.CurrentPrice());
    onSale.Invoke(&product);
    AddXp(product.xp);
    return true;
}

CurrencyController* IdleManager::GetCurrency(const std::string& currencyId) const {
    for (const auto& currency : currencies) {
        if (currency && currency->id == currencyId)
            return currency.Get();
    }
    return nullptr;
}

CurrencyController* IdleManager::GetCurrency(const CurrencyData& data) const {
    for (const auto& currency : currencies) {
        // Matches by the asset's address, so two assets with equal contents remain different
        // currencies.
        if (currency && currency->currencyData == &data)
            return currency.Get();
    }
    return nullptr;
}

bool IdleManager::TryGetUpgrade(const std::string& upgradeId, UpgradeController*& upgrade) const {
    for (const auto& candidate : upgrades) {
        if (candidate && candidate->id == upgradeId) {
            upgrade = candidate.Get();
            return true;
        }
    }
    upgrade = nullptr;
    return false;
}

float IdleManager::CurrentSpeed() const {
    // Fast-forward replaces the whole product of multipliers and is not held to
    // maxAnimationSpeedMultiplier.
    if (fastForward)
        return fastForwardSpeedMultiplier;
    float speed = baseSpeedMultiplier;
    for (const auto& modifier : speedMultipliers) {
        if (modifier)
            speed *= modifier->CurrentModifier();
    }
    // Base 1 with modifiers 2 and 3 gives 6; with modifiers 4 and 5 the product 20 is cut to the
    // default cap of 10.
    return std::min(speed, maxAnimationSpeedMultiplier);
}

void IdleManager::Awake() {
    Singleton<IdleManager>::Awake();
    // Resetting both to -1 discards any authored values and tells LoadSavedState that they still
    // have to be filled.
    level = -1;
    xp = -1;
    IdleFramework::SaveManager<SaveData>::AddListener(this);
}

void IdleManager::Start() {
    if (SaveImplementation* save = saveImplementation.Get())
        save->LoadData();
    onInvalidate.Invoke();
}

void IdleManager::Update() {
    // Scaling 1 yields the game speed itself, and setting it each frame lets a changed modifier or
    // fast-forward reach the tweens without an event.
    platform::Tweens().SetTimeScale(Extensions::ScaledTime(1));
}

void IdleManager::SaveState(SavedEntityData& saveData) {
    saveData.SetValue("xp", xp);
    saveData.SetValue("level", level);
}

void IdleManager::AddSavedRanges(SavedRanges& ranges) const {
    ranges.push_back({"level", 0, static_cast<double>(maxLevel > 0 ? maxLevel : kUnboundedMaxLevel), true});
    ranges.push_back({"xp", 0, CurrencyController::kMaxBalance});
}

void IdleManager::LoadSavedState(SavedEntityData& saveData) {
    // Only a value still at -1 is taken from the save, so a later load does not overwrite progress
    // already made.
    if (level == -1)
        level = saveData.GetValue("level", 0);
    if (xp == -1)
        xp = saveData.GetValue("xp", 0.0f);
}

}  // namespace IdleFramework
