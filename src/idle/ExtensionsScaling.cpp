#include "idle/ExtensionsScaling.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeModifierController.h"

namespace IdleFramework {

namespace {

// Without an idle manager (none in the scene any more, as while the app shuts down) the game runs
// at its normal speed.
float GameSpeed() {
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->CurrentSpeed() : 1.0f;
}

float ModifierValue(const platform::Ref<UpgradeModifierController>& modifier) {
    const UpgradeModifierController* present = modifier.Get();
    return present ? present->CurrentModifier() : 1.0f;
}

}  // namespace

float Extensions::ScaledTime(float time, float multiplyer) {
    return GameSpeed() * time * multiplyer;
}

float Extensions::ScaledTime(float time, const platform::Ref<UpgradeModifierController>& multiplyer) {
    return ScaledTime(time, ModifierValue(multiplyer));
}

float Extensions::ScaledDelay(float delay, float multiplyer) {
    return delay / GameSpeed() / multiplyer;
}

float Extensions::ScaledDelay(float delay, const platform::Ref<UpgradeModifierController>& multiplyer) {
    return ScaledDelay(delay, ModifierValue(multiplyer));
}

}  // namespace IdleFramework
