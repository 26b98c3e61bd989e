#pragma once

#include "ui/ButtonAction.h"

// Closes a notice: a click on the button switches the target object off.
class HideObjectButtonAction : public ButtonAction {
public:
    platform::Ref<platform::SceneObject> target;

    static void Fields(platform::FieldList<HideObjectButtonAction>& f);
    void Execute() override;
};
