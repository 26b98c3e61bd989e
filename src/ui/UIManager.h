#pragma once

#include "foundation/MainOverlay.h"
#include "foundation/Singleton.h"

// The main overlay. Its refresh is what pay spots and the economy call after a visible change.
class UIManager : public Singleton<UIManager>, public MainOverlay {
public:
    // Refreshes the overlay's numbers; the overlay itself is not drawn yet, so there is nothing to do.
    void UpdateMainUI() override {}
};
