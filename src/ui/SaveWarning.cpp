/*
 * Each frame sets the panel's active state from the current save health, and looks at the message
 * again only when the reason differs from the last one seen.
 */
#include "ui/SaveWarning.h"

#include "persistence/SaveHealth.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

void SaveWarning::Update() {
    const IdleFramework::SaveHealth& health = IdleFramework::SaveHealth::Current();
    if (platform::SceneObject* shown = panel.Get())
        shown->SetActive(health.Failing());
    if (health.Reason() == shownReason_)
        return;
    shownReason_ = health.Reason();
    if (platform::TextLabel* label = text.Get(); label && health.Failing())
        label->SetText(kPrefix + shownReason_);
}
