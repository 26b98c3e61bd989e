#pragma once

#include "foundation/State.h"
#include "platform/assets/FieldList.h"
#include "platform/scene/Object.h"
#include "ui/BaseCanvasStateTransition.h"

namespace platform {
class CanvasGroup;
class SceneObject;
}  // namespace platform

// A state that stands for one screen: entering it shows the canvas, leaving hides it, at once or
// through the authored transition.
class BaseCanvasState : public State {
public:
    platform::Ref<platform::SceneObject> canvas;
    // An authored data asset, owned by the asset database; optional.
    BaseCanvasStateTransition* transition = nullptr;
    // Taken from the canvas at creation.
    platform::Ref<platform::CanvasGroup> canvasGroup;

    static void Fields(platform::FieldList<BaseCanvasState>& f);

    void EnterState() override;
    void ExitState() override;

protected:
    void Awake() override;
};
