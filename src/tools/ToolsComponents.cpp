/*
 * Registers NavMeshAnalytics so that scene files can name it as a component.
 */
#include "tools/ToolsComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "tools/NavMeshAnalytics.h"

void RegisterToolsComponents() {
    platform::ComponentRegistry::Global().Register<NavMeshAnalytics>("NavMeshAnalytics");
}
