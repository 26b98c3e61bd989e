#include "creatures/CreatureUIController.h"

#include <string>

#include "creatures/CreatureData.h"
#include "platform/ui/TextLabel.h"

void CreatureUIController::ActivateLock(const IdleFramework::CreatureData& creatureData, bool activate) {
    if (platform::SceneObject* badge = locker.Get())
        badge->SetActive(activate);
    if (platform::TextLabel* text = catchingLevelText.Get())
        text->SetText(std::to_string(creatureData.CatchingLevel()));
}
