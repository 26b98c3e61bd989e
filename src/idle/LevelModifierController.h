/*
 * Holds the settings of a level-driven modifier and the result last computed from them. Readers
 * get the stored result, so a setting should be changed through its setter, which validates when
 * the value differs, to take effect at once.
 */
#pragma once

#include "idle/ModifierController.h"

namespace IdleFramework {

// Follows the player level; the idle manager reads it as the experience a level needs.
class LevelModifierController : public ModifierController {
public:
    ModifierType type = ModifierType::Multiply;
    float baseModifier = 1;
    IncreaseMethod increaseMethod = IncreaseMethod::Value;
    // Added per level under Value, a factor per level under Percent, where 1 means no growth.
    float modifierIncrease = 0.1f;
    float maxModifier = -1;  // negative: no bound

    static void Fields(platform::FieldList<LevelModifierController>& f);

    std::string EntityType() const override { return "LevelModifier"; }
    ModifierType Type() const { return type; }
    float BaseModifier() const { return baseModifier; }
    void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
    float ModifierIncrease() const { return modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
    float MaxModifier() const { return maxModifier; }
    void SetMaxModifier(float value) { SetProperty(maxModifier, value); }

    float CurrentModifier() const override { return currentModifier; }
    float Apply(float value) const override { return Combine(type, currentModifier, value); }

    void Awake() override;
    void Validate() override;

private:
    // Stays 0 until the first Validate, which OnEnable and Start run.
    float currentModifier = 0;
};

}  // namespace IdleFramework
