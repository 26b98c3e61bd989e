#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class TextLabel;
class Transform;
}  // namespace platform
namespace IdleFramework {
class CreatureData;
}

// The lock badge above a creature the player's hunting level cannot catch yet: a padlock with the level
// needed on it.
// Without an authored badge it builds the creature's world-space panel itself: a camera-facing canvas
// at `height` with the badge and the capture progress bar (both hidden), which the capture finds.
class CreatureUIController : public platform::Component {
public:
    static void Fields(platform::FieldList<CreatureUIController>& f);

    platform::Ref<platform::SceneObject> locker;
    platform::Ref<platform::TextLabel> catchingLevelText;
    float height = 1.4f;

    // Shows or hides the badge; the level is written either way.
    void ActivateLock(const IdleFramework::CreatureData& creatureData, bool activate);

    void Awake() override;

private:
    void BuildPanel();
    void BuildBar(platform::Transform& panel);
};
