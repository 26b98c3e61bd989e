#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiEventSystem.h"

// Whether a screen point lies over UI of given layers, so touches on the UI (the joystick, the
// fast-forward tap) do not reach the world. One shared result list serves every call; main thread only.
class GuiRaycast {
public:
    static constexpr const char* kMissingEventSystem =
        "Failed to RaycastGui because your scene doesn't have an event system! To add one, go to: ";
    static constexpr const char* kEventSystemMenuPath = "GameObject/UI/Event System";

    // guiLayers is a mask of 1 << layer bits (platform::Layers::GetMask("UI")).
    static bool PointOverGui(glm::vec2 screenPosition, int guiLayers);

private:
    // What the event system is asked about: the pointer's screen position.
    struct PointerData {
        glm::vec2 position;
    };

    // The hits under the point on the given layers, topmost first; valid until the next call.
    static const std::vector<platform::UiRaycastResult>& RaycastGui(glm::vec2 screenPosition, int layerMask);

    static inline std::vector<platform::UiRaycastResult> tempRaycastResults = [] {
        std::vector<platform::UiRaycastResult> results;
        results.reserve(10);
        return results;
    }();
    static inline PointerData tempPointerEventData{glm::vec2(0.0f)};
    static inline platform::Ref<platform::UiEventSystem> tempEventSystem;
};
