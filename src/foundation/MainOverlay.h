#pragma once

#include "platform/scene/Scene.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

// The main overlay as the folders below the user interface see it: after a change the player sees (money
// spent on a pay spot, a creature caught) they ask it to refresh. The ui folder's UIManager, at the top of
// the layers, fills it in; a scene without an overlay simply has nothing to refresh.
class MainOverlay {
public:
    virtual ~MainOverlay() = default;
    virtual void UpdateMainUI() = 0;
    // The screen canvas that flying icons are parented to, and the money icon they fly to (a collected
    // coin's icon, for one); none until the overlay has them.
    virtual platform::Transform* MainCanvas() const { return nullptr; }
    virtual platform::Image* MoneyIcon() const { return nullptr; }

    // Refreshes the scene's overlay, if it has one.
    static void Refresh(const platform::Scene& scene) {
        if (MainOverlay* overlay = scene.FindObjectOfType<MainOverlay>(true))
            overlay->UpdateMainUI();
    }
    // The same for a caller that refreshes often (a pay spot at every step): the overlay found is kept in
    // found, and the scene is searched again only once it is gone.
    static void Refresh(const platform::Scene& scene, platform::Ref<platform::Component>& found) {
        auto* overlay = dynamic_cast<MainOverlay*>(found.Get());
        if (!overlay || found->IsDestroyMarked()) {
            overlay = scene.FindObjectOfType<MainOverlay>(true);
            found = dynamic_cast<platform::Component*>(overlay);
        }
        if (overlay)
            overlay->UpdateMainUI();
    }
};
