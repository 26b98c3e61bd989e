#pragma once

#include "platform/scene/Object.h"

namespace IdleFramework {

class UpgradeModifierController;

// Game-speed scaling, beside the idle manager that holds the game speed.
namespace Extensions {

// A duration or rate sped up by the game speed: speed * time * multiplyer.
float ScaledTime(float time, float multiplyer = 1);
// The same with the modifier's current value as multiplyer, or 1 without a modifier.
float ScaledTime(float time, const platform::Ref<UpgradeModifierController>& multiplyer);
// A waiting time shortened by the game speed: delay / speed / multiplyer.
float ScaledDelay(float delay, float multiplyer = 1);
float ScaledDelay(float delay, const platform::Ref<UpgradeModifierController>& multiplyer);

}  // namespace Extensions

}  // namespace IdleFramework
