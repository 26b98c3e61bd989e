#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class UnlockableController;
namespace platform {
class SceneObject;
}

// Shows a piece of content only while its unlockable is unlocked and active.
class UnlockableFeatureController : public platform::Component {
public:
    platform::Ref<UnlockableController> unlockable;
    platform::Ref<platform::SceneObject> content;

    void Update() override;
};
