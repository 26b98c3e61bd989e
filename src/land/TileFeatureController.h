#pragma once

#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class TileController;
namespace platform {
class SceneObject;
}

// A feature that belongs to one or more tiles: shown once all of them are unlocked and active, with a
// hint in its place until then.
class TileFeatureController : public platform::Component {
public:
    static void Fields(platform::FieldList<TileFeatureController>& f);

    bool autoDetect = false;
    platform::Ref<TileController> tile;
    std::vector<platform::Ref<TileController>> tiles;
    platform::Ref<platform::SceneObject> content;
    platform::Ref<platform::SceneObject> hint;
    int layerMask = 0;  // 0: the "Tile" layer

    bool Unlocked() const { return unlocked; }

    void Update() override;

private:
    bool unlocked = false;
};
