/*
 * Each late update compares the label's text with the last one fitted and resizes label and panel
 * only when it differs.
 */
#include "ui/FitWidthToText.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

void FitWidthToText::LateUpdate() {
    const platform::TextLabel* label = text.Get();
    platform::RectTransform* panel = GetComponent<platform::RectTransform>();
    platform::RectTransform* line = label ? label->GetComponent<platform::RectTransform>() : nullptr;
    // fittedOnce_ lets an empty first text through, which would otherwise equal the empty fitted_
    // and never be measured.
    if (!panel || !line || (fittedOnce_ && label->Text() == fitted_))
        return;
    fitted_ = label->Text();
    fittedOnce_ = true;
    const float width = label->PreferredWidth();
    line->SetSizeDelta({width, line->SizeDelta().y});
    // An offset of 20, a text width of 100 and a margin of 32 make the panel 152 wide.
    panel->SetSizeDelta({line->AnchoredPosition().x + width + margin, panel->SizeDelta().y});
}
