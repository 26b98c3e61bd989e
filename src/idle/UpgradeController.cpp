/*
 * Sells levels for money and derives the effective level, unlock state and price from the
 * upgrade's own fields and an optional base upgrade. Upgrade pays, raises the level and thereby
 * runs Validate, which recomputes these values, updates the data asset and raises onInvalidate.
 * Upgrades built on this one follow that event and recompute in turn. The stored level alone is
 * saved; the rest is derived again after loading.
 */
#include "idle/UpgradeController.h"

#include <algorithm>
#include <cmath>

#include "idle/IdleManager.h"
#include "idle/UpgradeData.h"
#include "idle/UpgradeModifierController.h"
#include "persistence/SaveImplementation.h"

namespace IdleFramework {

UpgradeModifierController* UpgradeController::MainModifier() const {
    return modifiers.empty() ? nullptr : modifiers.front().Get();
}

std::string UpgradeController::Title() const {
    return upgradeData ? upgradeData->Title() : title;
}

std::string UpgradeController::Icon() const {
    return upgradeData ? upgradeData->Icon() : icon;
}

float UpgradeController::GetPriceAtLevel(int atLevel) const {
    // Coins are whole: the growth is rounded to the nearest coin, so a purse never holds a fraction.
    if (upgradeModel)
        return std::round(upgradeModel->GetPriceAtLevel(*this, atLevel));
    // Percent compounds: base 10, increase 0.5 and level 2 give 10 * 1.5 * 1.5 = 22.5, rounded to
    // 23. The linear case below gives 10 + 0.5 * 2 = 11.
    if (increaseMethod == IncreaseMethod::Percent)
        return std::round(currentBasePrice * std::pow(1.0f + priceIncrease, static_cast<float>(atLevel)));
    return std::round(currentBasePrice + priceIncrease * static_cast<float>(atLevel));
}

bool UpgradeController::CanUpgrade() const {
    const IdleManager* manager = IdleManager::Instance();
    return manager && manager->HasEnoughMoney(currentPrice) && (maxLevel < 0 || currentLevel < maxLevel) &&
           Unlocked();
}

void UpgradeController::Upgrade() {
    IdleManager* manager = IdleManager::Instance();
    // Payment comes first, so a failed one leaves the level untouched.
    if (!manager || !manager->TryRemoveMoney(currentPrice))
        return;
    SetLevel(level + 1);
    SaveManager<SaveData>::SetDirty(this);
    // SetLevel has already validated, so listeners see the new level and the price of the next
    // step.
    onUpgrade.Invoke(this);
}

bool UpgradeController::TryGetModifier(const std::string& modifierId,
                                       UpgradeModifierController*& modifier) const {
    for (const auto& candidate : modifiers) {
        if (candidate && candidate->Id() == modifierId) {
            modifier = candidate.Get();
            return true;
        }
    }
    modifier = nullptr;
    return false;
}

void UpgradeController::Awake() {
    SaveManager<SaveData>::AddListener(this);
    if (level == -1)
        level = 0;
    // Taken before a save can replace level, because AddSavedRanges uses it as the lowest level a
    // save may hold.
    authoredLevel = level;
    if (UpgradeController* base = baseUpgrade.Get())
        FollowValidation(base->onInvalidate, this);
}

float UpgradeController::StartingPrice() const {
    const UpgradeController* base = baseUpgrade.Get();
    if (!base || inheritPriceMethod == InheritPriceMethod::None)
        return basePrice;
    // CurrentPrice includes the base upgrade's growth by level, while BasePrice takes its price
    // before that growth. An inherited 50 with an increase of 2 becomes 100 as Percent and 52 as
    // Value.
    const float inherited =
        inheritPriceMethod == InheritPriceMethod::CurrentPrice ? base->currentPrice : base->currentBasePrice;
    return baseUpgradeIncreaseMethod == IncreaseMethod::Percent ? inherited * baseUpgradeIncrease
                                                                : inherited + baseUpgradeIncrease;
}

void UpgradeController::Validate() {
    const UpgradeController* base = baseUpgrade.Get();
    // An own level of 3 on an inherited 4 gives 7; with a maximum of 5, currentLevel becomes 5
    // while currentRelativeLevel stays 3.
    const int effectiveLevel = level + (InheritLevel() && base ? base->currentLevel : 0);
    if (maxLevel <= 0) {
        currentLevel = effectiveLevel;
        currentRelativeLevel = level;
    } else {
        currentLevel = std::min(effectiveLevel, maxLevel);
        currentRelativeLevel = std::min(level, maxLevel);
    }

    unlockedInHierarchy = unlocked;
    if (base) {
        const int needed = unlocksAtBaseUpgradeLevelMethod == UnlockMethod::MaxLevel
                               ? base->maxLevel
                               : unlocksAtBaseUpgradeLevel;
        // The base must have reached the needed level, and this upgrade's own flag must be set
        // too. The default threshold of -1 is met from the start.
        unlockedInHierarchy = unlockedInHierarchy && base->currentLevel >= needed;
    }

    // GetPriceAtLevel reads currentBasePrice, so this must be set first, and currentLevel must
    // already be capped.
    currentBasePrice = StartingPrice();
    currentPrice = GetPriceAtLevel(currentLevel);
    if (upgradeData)
        upgradeData->Validate(*this);
    IdleEntityController::Validate();
}

void UpgradeController::SaveState(SavedEntityData& saveData) {
    saveData.SetValue(SaveKey(), level);
}

void UpgradeController::LoadSavedState(SavedEntityData& saveData) {
    level = saveData.GetValue(SaveKey(), level);
    // Recomputes the derived values from the loaded level; despite its name, this call requests no
    // save.
    SetDirty();
}

void UpgradeController::AddSavedRanges(SavedRanges& ranges) const {
    // Keeps the range from turning upside down: an authored level of 5 with a maximum of 3 gives 5
    // to 5.
    const int last = maxLevel > 0 ? std::max(maxLevel, authoredLevel) : kUnboundedMaxLevel;
    ranges.push_back({SaveKey(), static_cast<double>(authoredLevel), static_cast<double>(last), true});
}

void UpgradeData::Validate(UpgradeController& controller) {
    // Mirrors the controller's results, so it must run after they are computed, as
    // UpgradeController::Validate does.
    TrySetProperty(currentLevel, controller.CurrentLevel());
    TrySetProperty(currentRelativeLevel, controller.CurrentRelativeLevel());
    TrySetProperty(currentBasePrice, controller.CurrentBasePrice());
    TrySetProperty(currentPrice, controller.CurrentPrice());
    BaseData::Validate();
}

}  // namespace IdleFramework
