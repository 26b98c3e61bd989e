/*
 * Computes a modifier from the level of the upgrade it follows. Awake subscribes to the upgrade's
 * invalidation, and Validate picks the level to use. The result stays in currentModifier for
 * Apply.
 */
#include "idle/UpgradeModifierController.h"

#include <algorithm>
#include <cmath>

#include "idle/UpgradeController.h"

namespace IdleFramework {

float UpgradeModifierController::GetModifierAtLevel(int level) const {
    const float b = baseModifier;
    const float i = modifierIncrease;
    float result = 0;
    if (increaseMethod == IdleFramework::IncreaseMethod::Value) {
        // With base 1 and increase 0.1, level 3 gives 1 + 0.3 = 1.3.
        result = b + i * static_cast<float>(level);
    } else if (increaseMethod == IdleFramework::IncreaseMethod::Percent) {
        // A positive term is the factor itself; a negative one is a shrink rate.
        const float factor = i > 0 ? i : 1 + i;
        // Base 2 with -0.1 at level 2 gives 2 * 0.9 * 0.9 = 1.62; an increase of 0 gives factor 1
        // and keeps the base.
        result = b * std::pow(factor, static_cast<float>(level));
    }
    if (i > 0)
        result = std::min(result, maxModifier);
    if (i < 0)
        result = std::max(result, minModifier);
    return result;
}

void UpgradeModifierController::Awake() {
    if (UpgradeController* source = upgrade.Get())
        FollowValidation(source->onInvalidate, this);
}

void UpgradeModifierController::Validate() {
    const UpgradeController* source = upgrade.Get();
    unlocked = (unlocksWithUpgrade && source) ? source->Unlocked() : true;
    // Without an upgrade the modifier acts as if at level 1.
    int level = 1;
    if (source) {
        level = useRelativeLevel && source->InheritLevel() ? source->CurrentRelativeLevel()
                                                           : source->CurrentLevel();
    }
    currentModifier = GetModifierAtLevel(level);
    ModifierController::Validate();
}

}  // namespace IdleFramework
