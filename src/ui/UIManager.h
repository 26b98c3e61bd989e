#pragma once

#include "foundation/Singleton.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

// The main overlay. Its refresh is what pay spots and the economy call after a visible change.
class UIManager : public Singleton<UIManager> {
public:
    // Refreshes the overlay's numbers; the overlay itself is not drawn yet, so there is nothing to do.
    virtual void UpdateMainUI() {}
    // The screen canvas that flying icons are parented to, and the money icon they fly to; none
    // until the overlay has them.
    virtual platform::SceneObject* MainCanvas() const { return nullptr; }
    virtual platform::RectTransform* MoneyIcon() const { return nullptr; }
};
