/*
 * Both setters test the pointer for null, then forward the change.
 */
#include "foundation/PanelParts.h"

#include <utility>

#include "foundation/ObjectExtensions.h"
#include "platform/ui/TextLabel.h"

// ToggleActive's result is dropped, so callers cannot tell whether the flag changed.
void Show(platform::SceneObject* object, bool active) {
    if (object)
        ObjectExtensions::ToggleActive(*object, active);
}

void SetText(platform::TextLabel* label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}
