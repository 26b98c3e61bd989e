#pragma once

#include "interaction/InteractionController.h"

// The upgrade station: the upgrade canvas is open while the player's interaction with it runs, so it
// closes when the player walks off.
class UpgradeUIController : public InteractionController {
public:
    static void Fields(platform::FieldList<UpgradeUIController>& f);

protected:
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;
};
