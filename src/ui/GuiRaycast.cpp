/*
 * Passes the point and layer mask to the current event system; with none, each call logs the setup
 * hint and reports false.
 */
#include "ui/GuiRaycast.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/ui/UiEventSystem.h"

bool GuiRaycast::PointOverGui(glm::vec2 screenPosition, int guiLayers) {
    const platform::UiEventSystem* eventSystem = platform::UiEventSystem::Current();
    if (!eventSystem) {
        platform::Log(std::string(kMissingEventSystem) + kEventSystemMenuPath);
        return false;
    }
    return eventSystem->IsPointerOverUi(screenPosition, guiLayers);
}
