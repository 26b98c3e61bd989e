/*
 * Reads the tile's surroundings once, lays out the props and draws them twice, under the locked
 * and the unlocked look. Start goes through Site and LayOutTileProps to fill props_, then finds
 * growFrom_, and only then calls AddCopy, which bakes both into the parts. Later changes to
 * clearings, walls or tiles are therefore not picked up. After that the only work left is GrowIn,
 * run by the tile's onUnlock.
 */
#include "land/TilePropsController.h"

#include <algorithm>

#include "land/PropClearing.h"
#include "land/TileCollisionController.h"
#include "land/TileController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/render/MergedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {

glm::vec2 Ground(glm::vec3 point) {
    return {point.x, point.z};
}

}  // namespace

TilePropSite TilePropsController::Site() const {
    TilePropSite site;
    site.halfSize = halfSize;
    const platform::Transform& placement = GetTransform();
    // Every clearing that reaches onto the tile, its own or not: a pay spot stands on the land before the
    // tile it opens, the bridge on the edge between two tiles.
    std::vector<PropClearing*> clearings;
    GetScene().FindObjectsOfType(clearings, true);
    for (const PropClearing* clearing : clearings) {
        const glm::vec2 local = Ground(placement.InverseTransformPoint(clearing->GetTransform().Position()));
        // Distance beyond the tile's square on each axis, zero within it. With halfSize 6 a centre
        // at (7.5, 2) gives (1.5, 0), so a radius of 2 reaches the tile and 1.5 does not.
        const glm::vec2 outside = glm::max(glm::abs(local) - glm::vec2(halfSize), glm::vec2(0.0f));
        // The burrow flag survives only if the centre lies on this tile. Otherwise a nest near an
        // edge would get a second burrow from the neighbouring tile, which still keeps its props
        // clear of it.
        if (glm::length(outside) < clearing->radius)
            site.clearings.push_back(
                {local, clearing->radius, clearing->burrow && outside == glm::vec2(0.0f)});
    }
    // A rim edge keeps its wall for good and has no tile beyond; the start tiles' side of the lab has
    // neither tile nor wall.
    std::vector<TileController*> tiles;
    GetScene().FindObjectsOfType(tiles, true);
    const auto* walls = GetSceneObject().GetComponent<TileCollisionController>();
    for (size_t edge = 0; edge < 4; ++edge) {
        // The colliders must be in the same edge order as kEdgeOutward. Without a collision
        // controller no edge counts as rim, so no fence is laid.
        const platform::Collider* wall = walls ? walls->colliders[edge].Get() : nullptr;
        if (!wall || !wall->GetSceneObject().ActiveSelf())
            continue;
        // The centre of an adjoining tile of the same size: for the east edge at halfSize 6 it is
        // (12, 0). Half a unit of tolerance absorbs small placement errors.
        const glm::vec2 beyond = kEdgeOutward[edge] * (2.0f * halfSize);
        const bool tileBeyond = std::any_of(tiles.begin(), tiles.end(), [&](const TileController* other) {
            const glm::vec3 local = placement.InverseTransformPoint(other->GetTransform().Position());
            return glm::distance(Ground(local), beyond) < 0.5f;
        });
        site.rim[edge] = !tileBeyond;
    }
    return site;
}

// Without a tile above it the component stays idle: no props, no copies and no listener.
void TilePropsController::Start() {
    tile_ = GetSceneObject().GetComponentInParent<TileController>(true);
    TileController* tile = tile_.Get();
    if (!tile)
        return;
    props_ = LayOutTileProps(static_cast<uint32_t>(seed), Site());
    // Must come before the copies are made, as each part stores its start time. Without a pay spot
    // the growth spreads from the tile's centre.
    if (const auto* paySpot = GetSceneObject().GetComponentInChildren<TileUnlockInteractionTrigger>(true))
        growFrom_ = Ground(GetTransform().InverseTransformPoint(paySpot->GetTransform().Position()));
    locked_ = AddCopy(tile->lockedState.Get(), true);
    unlocked_ = AddCopy(tile->unlockedState.Get(), false);
    // The listener holds a Ref instead of this, and checks it before use, so it does not itself
    // rely on the component still being there.
    platform::Ref<TilePropsController> self(this);
    listener_ = tile->onUnlock.AddListener([self] {
        if (TilePropsController* props = self.Get())
            props->GrowIn();
    });
}

void TilePropsController::OnDestroy() {
    if (TileController* tile = tile_.Get())
        tile->onUnlock.RemoveListener(listener_);
}

// The looks sit at the tile's origin, as the tile templates place them, so the copy's space is the tile's.
platform::Ref<platform::MergedMeshRenderer> TilePropsController::AddCopy(platform::SceneObject* look,
                                                                         bool muted) {
    if (!look)
        return nullptr;
    platform::SceneObject& holder =
        GetScene().CreateObject(muted ? "MutedProps" : "Props", &look->GetTransform());
    auto& renderer = holder.AddComponent<platform::MergedMeshRenderer>();
    // Both copies come from the same list, so a prop keeps its place and shape when the looks
    // change over.
    renderer.SetParts(BuildTilePropParts(props_, muted, growFrom_));
    return renderer;
}

void TilePropsController::GrowIn() {
    platform::MergedMeshRenderer* props = unlocked_.Get();
    if (!props)
        return;
    // Hides the props at once; the tween waits for growDelay first, and until then they would
    // stand at full size.
    props->SetGrowth(0.0f);
    platform::Ref<platform::MergedMeshRenderer> growing(props);
    // With the default times the props are fully grown 0.5 + 1.4 = 1.9 seconds after the unlock.
    // Linear easing keeps the staggered starts in proportion to distance.
    platform::DOValue(0.0f, 1.0f, growSeconds,
                      [growing](float growth) {
                          if (platform::MergedMeshRenderer* target = growing.Get())
                              target->SetGrowth(growth);
                      })
        .SetEase(platform::Ease::Linear)
        .SetDelay(growDelay)
        .SetLink(props->GetSceneObject());
}
