/*
 * Asks an event system for the UI hits at a screen point, then drops those outside the wanted
 * layers. PointOverGui only tests whether a hit is left.
 */
#include "ui/GuiRaycast.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// Prefers the current event system and searches the scene only when there is none. The result is
// null when no engine is current either.
UiEventSystem* FindEventSystem() {
    if (UiEventSystem* current = UiEventSystem::Current())
        return current;
    return Engine::HasCurrent() ? Engine::Current().GetScene().FindObjectOfType<UiEventSystem>() : nullptr;
}

// The range test must come before the shift, which is undefined for a negative count or one of 32
// and more. Layer 5 matches a mask containing 32.
bool OnLayers(const UiRaycastResult& hit, int layerMask) {
    return hit.layer >= 0 && hit.layer < 32 && (layerMask & (1 << hit.layer)) != 0;
}

}  // namespace

const std::vector<UiRaycastResult>& GuiRaycast::RaycastGui(glm::vec2 screenPosition, int layerMask) {
    // Cleared before the early return, so a missing event system yields no hits instead of the
    // previous call's.
    tempRaycastResults.clear();
    UiEventSystem* eventSystem = FindEventSystem();
    if (!eventSystem) {
        Log(std::string(kMissingEventSystem) + kEventSystemMenuPath);
        return tempRaycastResults;
    }
    if (tempEventSystem.Get() != eventSystem) {
        tempEventSystem = eventSystem;
        tempPointerEventData = PointerData{glm::vec2(0.0f)};
    }
    tempPointerEventData.position = screenPosition;
    eventSystem->RaycastAll(tempPointerEventData.position, tempRaycastResults);
    std::erase_if(tempRaycastResults,
                  [layerMask](const UiRaycastResult& hit) { return !OnLayers(hit, layerMask); });
    return tempRaycastResults;
}

bool GuiRaycast::PointOverGui(glm::vec2 screenPosition, int guiLayers) {
    return !RaycastGui(screenPosition, guiLayers).empty();
}
