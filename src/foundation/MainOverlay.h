#pragma once

#include <memory>
#include <string>

namespace platform {
class Image;
class Texture;
class Transform;
}  // namespace platform

// The main overlay as the folders below the user interface see it: after a change the player sees (money
// spent on a pay spot, a creature caught) they ask it to refresh, and the sight tells it whether the group
// is full while a catchable creature is in view. The ui folder's UIManager fills its seam (Seam.h); a
// scene without an overlay simply has nothing to refresh.
class MainOverlay {
public:
    virtual ~MainOverlay() = default;
    // Refreshes the overlay's numbers (the follower counter reads "<followers>/<max>" or "MAX").
    virtual void UpdateMainUI() = 0;
    // The notice that nothing more can be caught.
    virtual void ActivateMaxUI(bool active) = 0;
    // The screen canvas that flying icons are parented to, and the money icon they fly to (a collected
    // coin's icon, for one); none until the overlay has them.
    virtual platform::Transform* MainCanvas() const { return nullptr; }
    virtual platform::Image* MoneyIcon() const { return nullptr; }
    // The overlay's drawing of an icon by name (a currency's "icon"), so a flying copy looks like the
    // counter it flies to; none without an overlay.
    virtual std::shared_ptr<platform::Texture> IconPicture(const std::string&) const { return nullptr; }

    // Refreshes the overlay of this run, if there is one.
    static void Refresh();
};
