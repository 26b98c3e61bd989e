#pragma once

#include "idle/BaseData.h"
#include "platform/assets/DataAsset.h"

namespace IdleFramework {

class UpgradeController;

// The data asset of an upgrade: title and icon, and a mirror of its computed values.
class UpgradeData : public BaseData<UpgradeController> {
public:
    // The mirrored values are computed, never authored.
    static void Fields(platform::FieldList<UpgradeData>& f) { f.Inherit<BaseData>(); }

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
class AbstractUpgradeModel : public platform::DataAsset {
public:
    virtual float GetPriceAtLevel(const UpgradeController& upgrade, int level) const = 0;
};

}  // namespace IdleFramework
