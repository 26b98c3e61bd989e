#pragma once

#include <glm/glm.hpp>

// Whether a screen point lies over UI of given layers, so touches on the UI do not reach the world: the
// game's face over the event system's own query, which says why it found nothing when the scene has no
// event system. Main thread only.
class GuiRaycast {
public:
    static constexpr const char* kMissingEventSystem =
        "Failed to RaycastGui because your scene doesn't have an event system! To add one, go to: ";
    static constexpr const char* kEventSystemMenuPath = "GameObject/UI/Event System";

    // guiLayers is a mask of 1 << layer bits (platform::Layers::GetMask("UI")).
    static bool PointOverGui(glm::vec2 screenPosition, int guiLayers);
};
