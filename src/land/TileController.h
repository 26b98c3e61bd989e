#pragma once

#include <array>

#include "land/UnlockableController.h"
#include "platform/assets/AssetsFwd.h"

// A square land tile: an unlockable with up to four neighbours, one beyond each edge. The neighbours
// are found by the tile's wall probe.
class TileController : public UnlockableController {
public:
    static void Fields(platform::FieldList<TileController>& f);

    std::array<platform::Ref<TileController>, 4> neighbors;

    const std::array<platform::Ref<TileController>, 4>& Neighbors() const { return neighbors; }

protected:
    void UpdateState(bool instant) override { UnlockableController::UpdateState(instant); }
};
