#pragma once

#include <vector>

#include "idle/IdleEntityController.h"
#include "persistence/ISavedEntityListener.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

class AbstractUpgradeModel;
class UpgradeData;
class UpgradeModifierController;

// A saved level bought with money one step at a time, at a price in whole coins that grows with the
// level. Its effect lives in its modifiers; it may inherit level, price and unlocking from a base upgrade.
class UpgradeController : public IdleEntityController, public ISavedEntityListener {
public:
    // CurrentPrice takes the base's price at its present level, so it changes as the base is
    // bought; BasePrice takes the base's starting price, before growth by level.
    enum class InheritPriceMethod { None = 0, CurrentPrice = 1, BasePrice = 2 };

    std::string title;
    std::string icon;
    UpgradeData* upgradeData = nullptr;
    platform::Ref<UpgradeController> baseUpgrade;
    IncreaseMethod baseUpgradeIncreaseMethod = IncreaseMethod::Value;
    // Added to the inherited price with Value, multiplied with Percent; ignored when
    // inheritPriceMethod is None.
    float baseUpgradeIncrease = 1;
    float basePrice = 0;
    bool inheritLevel = false;
    InheritPriceMethod inheritPriceMethod = InheritPriceMethod::None;
    const AbstractUpgradeModel* upgradeModel = nullptr;
    IncreaseMethod increaseMethod = IncreaseMethod::Value;
    // An amount per level with Value, a rate with Percent, where 0.1 means 10% more per level.
    float priceIncrease = 0;
    int level = -1;  // an authored -1 means 0
    int maxLevel = -1;
    bool unlocked = true;
    UnlockMethod unlocksAtBaseUpgradeLevelMethod = UnlockMethod::Level;
    // The default of -1 sets no bar, since levels count from 0.
    int unlocksAtBaseUpgradeLevel = -1;
    // The first entry is the main modifier; entries may be empty references, which the search by
    // id skips.
    std::vector<platform::Ref<UpgradeModifierController>> modifiers;
    // Invoked by Upgrade once the payment is taken and the new level is set.
    UpgradeEvent onUpgrade;

    static void Fields(platform::FieldList<UpgradeController>& f);

    std::string EntityType() const override { return "Upgrade"; }
    UpgradeData* GetUpgradeData() const { return upgradeData; }
    UpgradeController* BaseUpgrade() const { return baseUpgrade.Get(); }
    float CurrentBasePrice() const { return currentBasePrice; }
    int CurrentLevel() const { return currentLevel; }
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    float CurrentPrice() const { return currentPrice; }
    bool Unlocked() const { return unlockedInHierarchy; }
    const std::vector<platform::Ref<UpgradeModifierController>>& Modifiers() const { return modifiers; }
    UpgradeModifierController* MainModifier() const;
    bool InheritLevel() const { return baseUpgrade && inheritLevel; }
    std::string Title() const;
    std::string Icon() const;

    float BasePrice() const { return basePrice; }
    void SetBasePrice(float value) { SetProperty(basePrice, value); }
    float PriceIncrease() const { return priceIncrease; }
    void SetPriceIncrease(float value) { SetProperty(priceIncrease, value); }
    int Level() const { return level; }
    void SetLevel(int value) { SetProperty(level, value); }
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { SetProperty(maxLevel, value); }
    bool UnlockedSelf() const { return unlocked; }
    void SetUnlockedSelf(bool value) { SetProperty(unlocked, value); }

    float GetPriceAtLevel(int atLevel) const;
    bool CanUpgrade() const;
    void Upgrade();
    bool TryGetModifier(const std::string& modifierId, UpgradeModifierController*& modifier) const;

    void Awake() override;
    void Validate() override;
    void SaveState(SavedEntityData& saveData) override;
    void LoadSavedState(SavedEntityData& saveData) override;
    // From the authored starting level to the last one (levels only go up).
    void AddSavedRanges(SavedRanges& ranges) const override;

    // The last level of an upgrade without a maximum that a save can hold.
    static constexpr int kUnboundedMaxLevel = 10000;

private:
    std::string SaveKey() const { return prefix + "_level"; }

    int authoredLevel = 0;
    float StartingPrice() const;

    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0;
    float currentPrice = 0;
    bool unlockedInHierarchy = true;
};

}  // namespace IdleFramework
