/*
 * Polls the economy each frame to write the level label and stretch the experience bar, leaving
 * both alone while the level is negative.
 */
#include "ui/PlayerLevelHud.h"

#include <algorithm>
#include <string>

#include "idle/IdleManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

void PlayerLevelHud::Update() {
    const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    if (!economy || economy->CurrentLevel() < 0)
        return;
    if (platform::TextLabel* label = levelText.Get()) {
        const std::string text = "Level " + std::to_string(economy->CurrentLevel());
        if (label->Text() != text)
            label->SetText(text);
    }
    if (platform::RectTransform* fill = xpFill.Get()) {
        const float needed = economy->CurrentLevelXp();
        // 30 of 120 experience gives 0.25; a level needing nothing gives 0 instead of dividing by
        // zero. A locked level shows a full bar regardless.
        const float share = needed > 0 ? std::clamp(economy->CurrentXp() / needed, 0.0f, 1.0f) : 0.0f;
        fill->SetAnchorMax({economy->LevelLocked() ? 1.0f : share, 1.0f});
    }
}
