/*
 * Switches the target object off when executed; without a target nothing happens.
 */
#include "ui/HideObjectButtonAction.h"

#include "platform/scene/SceneObject.h"

void HideObjectButtonAction::Execute() {
    if (platform::SceneObject* object = target.Get())
        object->SetActive(false);
}
