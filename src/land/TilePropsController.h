#pragma once

#include <cstdint>
#include <vector>

#include "land/TilePropLayout.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class TileController;
namespace platform {
class MergedMeshRenderer;
}

// Dresses a tile with props laid out from its seed (see TilePropLayout): a muted copy shows with the tile's
// locked look and the bright one with its land, so both follow the tile's state, from the save as in play.
// When the tile is bought in play the bright props grow in, from the pay spot outwards. Decoration only:
// nothing collides, so neither the walking nor the navigation mesh knows of them.
class TilePropsController : public platform::Component {
public:
    static void Fields(platform::FieldList<TilePropsController>& f);

    int seed = 1;
    float halfSize = 6.0f;
    float growDelay = 0.5f;  // seconds after the purchase, while the land itself rises
    float growSeconds = 1.4f;

    void Start() override;
    void OnDestroy() override;

    const std::vector<TileProp>& Props() const { return props_; }
    // The renderers of the muted and the bright copy; null before Start or without the tile's looks.
    platform::MergedMeshRenderer* LockedProps() const { return locked_.Get(); }
    platform::MergedMeshRenderer* UnlockedProps() const { return unlocked_.Get(); }

    // The site the props are laid out on: the clearings that reach onto the tile (pay spots, nests, the
    // bridge and the like), and the edges where no other tile lies beyond.
    TilePropSite Site() const;

private:
    void GrowIn();
    platform::Ref<platform::MergedMeshRenderer> AddCopy(platform::SceneObject* look, bool muted);

    platform::Ref<TileController> tile_;
    std::vector<TileProp> props_;
    glm::vec2 growFrom_{0.0f};
    platform::Ref<platform::MergedMeshRenderer> locked_;
    platform::Ref<platform::MergedMeshRenderer> unlocked_;
    platform::ListenerId listener_ = 0;
};
