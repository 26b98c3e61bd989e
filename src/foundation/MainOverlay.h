#pragma once

#include "platform/scene/Scene.h"

// The main overlay as the folders below the user interface see it: after a change the player sees (money
// spent on a pay spot, a creature caught) they ask it to refresh. The ui folder's UIManager, at the top of
// the layers, fills it in; a scene without an overlay simply has nothing to refresh.
class MainOverlay {
public:
    virtual ~MainOverlay() = default;
    virtual void UpdateMainUI() = 0;

    // Refreshes the scene's overlay, if it has one.
    static void Refresh(const platform::Scene& scene) {
        if (MainOverlay* overlay = scene.FindObjectOfType<MainOverlay>(true))
            overlay->UpdateMainUI();
    }
};
