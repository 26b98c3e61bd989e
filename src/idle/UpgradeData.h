#pragma once

#include "idle/BaseData.h"

namespace IdleFramework {

class UpgradeController;

// The data asset of an upgrade: title and icon, and a mirror of its computed values.
class UpgradeData : public BaseData<UpgradeController> {
public:
    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0;
    float currentPrice = 0;

    int CurrentLevel() const { return currentLevel; }
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }

    void Validate(UpgradeController& controller) override;
};

// Replaces an upgrade's price formula. The game ships none; scenes may add their own.
class AbstractUpgradeModel {
public:
    virtual ~AbstractUpgradeModel() = default;
    virtual float GetPriceAtLevel(const UpgradeController& upgrade, int level) const = 0;
};

}  // namespace IdleFramework
