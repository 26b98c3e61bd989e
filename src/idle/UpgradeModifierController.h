/*
 * Holds the settings of a level-driven modifier and applies its stored result. Apply doesn't look
 * at the upgrade itself: it uses the unlocked flag and the currentModifier that the last Validate
 * left. The base, increase and limits feed GetModifierAtLevel, which stores nothing and so can
 * also be asked about levels not reached yet.
 */
#pragma once

#include <limits>

#include "idle/ModifierController.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

class UpgradeController;

// Follows an upgrade's level: how upgrades take effect (walking speed, capacity, catch time, game speed).
class UpgradeModifierController : public ModifierController {
public:
    platform::Ref<UpgradeController> upgrade;
    ModifierType type = ModifierType::Multiply;
    // Leaves out the levels inherited from a base upgrade; without such inheritance it makes no
    // difference.
    bool useRelativeLevel = false;
    float baseModifier = 1;
    IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
    float modifierIncrease = 0.1f;
    // Infinity means no cap. This limit is used only when modifierIncrease is positive,
    // minModifier only when it is negative.
    float maxModifier = std::numeric_limits<float>::infinity();
    float minModifier = -std::numeric_limits<float>::infinity();
    bool unlocksWithUpgrade = false;

    static void Fields(platform::FieldList<UpgradeModifierController>& f);

    std::string EntityType() const override { return "UpgradeModifier"; }
    ModifierType Type() const { return type; }
    float BaseModifier() const { return baseModifier; }
    void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
    IdleFramework::IncreaseMethod IncreaseMethod() const { return increaseMethod; }
    float ModifierIncrease() const { return modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
    float MaxModifier() const { return maxModifier; }
    void SetMaxModifier(float value) { SetProperty(maxModifier, value); }
    bool Unlocked() const { return unlocked; }

    float CurrentModifier() const override { return currentModifier; }
    // A locked modifier leaves the value as it is.
    float Apply(float value) const override {
        return unlocked ? Combine(type, currentModifier, value) : value;
    }
    float GetModifierAtLevel(int level) const;

    void Awake() override;
    void Validate() override;

private:
    bool unlocked = true;
    // Stays 0 until the first Validate.
    float currentModifier = 0;
};

}  // namespace IdleFramework
