#pragma once

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class UnlockableController;
namespace platform {
class SceneObject;
}

// Shows a piece of content only while its unlockable is unlocked and active.
class UnlockableFeatureController : public platform::Component {
public:
    static void Fields(platform::FieldList<UnlockableFeatureController>& f);

    platform::Ref<UnlockableController> unlockable;
    platform::Ref<platform::SceneObject> content;

    void Update() override;
};
