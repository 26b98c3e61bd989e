/*
 * Refreshes the money and level labels from the scene's economy each frame; either label may be
 * unset, and without an economy both keep their last text.
 */
#include "demo/DemoVisuals.h"

#include <string>

#include "foundation/Extensions.h"
#include "idle/IdleManager.h"
#include "platform/ui/TextLabel.h"

namespace app {

void DemoHud::Update() {
    const IdleFramework::IdleManager* manager = GetScene().FindObjectOfType<IdleFramework::IdleManager>(true);
    if (!manager)
        return;
    if (platform::TextLabel* label = money.Get())
        label->SetText("$ " + IdleFramework::Extensions::FormatCoins(manager->CurrentMoney()));
    // A negative level is shown as 0.
    if (platform::TextLabel* label = level.Get())
        label->SetText("Level " + std::to_string(std::max(manager->CurrentLevel(), 0)));
}

}  // namespace app
