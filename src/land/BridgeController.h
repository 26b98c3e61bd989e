#pragma once

#include "persistence/ISavedEntityListener.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class TileController;

// A bridge under a tile: keeps a copy of the tile's state and saves it with its own record.
class BridgeController : public platform::Component, public IdleFramework::ISavedEntityListener {
public:
    static void Fields(platform::FieldList<BridgeController>& f);

    platform::Ref<TileController> tile;

    bool Unlocked() const { return unlocked; }

    void Awake() override;
    void Update() override;
    void SaveState(IdleFramework::SavedEntityData& saveData) override;
    void LoadSavedState(IdleFramework::SavedEntityData& saveData) override;

private:
    bool TileUnlocked() const;

    bool unlocked = false;
};
