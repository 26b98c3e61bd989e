/*
 * Constant answers that never look at the argument, so a call depends on no scene or asset state.
 */
#include "foundation/TemplateExtensions.h"

bool TemplateExtensions::IsTemplate(const platform::Component&) {
    return false;
}

bool TemplateExtensions::IsTemplateStage(const platform::Component&) {
    return false;
}

bool TemplateExtensions::IsAnyTemplateInstanceRoot(const platform::SceneObject&) {
    return false;
}

bool TemplateExtensions::IsEditingSelf(const platform::Component&) {
    return false;
}
