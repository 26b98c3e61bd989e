/*
 * Derives a number from the player level, by steps or by powers, and recomputes it whenever the
 * idle manager raises onInvalidate.
 */
#include "idle/LevelModifierController.h"

#include <algorithm>
#include <cmath>

#include "idle/IdleManager.h"

namespace IdleFramework {

void LevelModifierController::Awake() {
    if (IdleManager* manager = IdleManager::Instance())
        FollowValidation(manager->onInvalidate, this);
}

void LevelModifierController::Validate() {
    const IdleManager* manager = IdleManager::Instance();
    const auto level = static_cast<float>(manager ? manager->CurrentLevel() : 0);
    float result = 0;
    if (increaseMethod == IncreaseMethod::Value) {
        result = baseModifier + modifierIncrease * level;
    } else if (increaseMethod == IncreaseMethod::Percent) {
        // Here the increase is a factor per level: a base of 100 and 1.5 give 225 at level 2.
        result = baseModifier * std::pow(modifierIncrease, level);
    }
    if (maxModifier >= 0)
        result = std::min(result, maxModifier);
    currentModifier = result;
    ModifierController::Validate();
}

}  // namespace IdleFramework
