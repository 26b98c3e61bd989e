/*
 * Launches the whole island and checks the props that dress its tiles: where they stand, whether a
 * second launch places them alike, and how they change when land is bought. The helpers read
 * tiles, pay spots, nests and the bridge from the running scene and flatten them to ground
 * positions, so that distances compare directly. The purchase test then follows one tile's muted
 * and bright renderers through engine time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "creatures/CreatureSpawnerController.h"
#include "land/BridgeController.h"
#include "land/TileController.h"
#include "land/TilePropsController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "platform/render/MergedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

// Height is dropped, so the y of the result is the world's z.
glm::vec2 Ground(glm::vec3 point) {
    return {point.x, point.z};
}

template <typename T>
std::vector<glm::vec2> PlacesOf(platform::Scene& scene) {
    std::vector<T*> found;
    scene.FindObjectsOfType(found, true);
    std::vector<glm::vec2> places;
    for (const T* each : found)
        places.push_back(Ground(each->GetTransform().Position()));
    return places;
}

// Every tile's props by tile name, in world ground positions.
std::map<std::string, std::vector<TileProp>> PropsOnTheIsland(platform::Scene& scene) {
    std::vector<TilePropsController*> dressed;
    scene.FindObjectsOfType(dressed, true);
    std::map<std::string, std::vector<TileProp>> island;
    for (const TilePropsController* tile : dressed) {
        // Indexing creates the entry even for a tile without props, so the map's size counts tile
        // names, not props.
        std::vector<TileProp>& props = island[tile->GetSceneObject().Name()];
        // Each prop is copied before it is shifted, so the tile's own list keeps its local
        // positions.
        for (TileProp prop : tile->Props()) {
            prop.position += Ground(tile->GetTransform().Position());
            props.push_back(prop);
        }
    }
    return island;
}

}  // namespace

// What the player walks to stays in the open: no prop stands on a pay spot, over a nest but for its burrow,
// or on the bridge, on any tile of the island; and the island looks the same on the next launch.
TEST(IslandProps, EveryTileIsDressedAlikeOnEachLaunchAndClearOfPaySpotsNestsAndTheBridge) {
    const QuietLog quiet;
    // A folder for each launch, so the second cannot load anything the first one saved.
    TempDataFolder first, second;
    islandtest::IslandLaunch game(first.Path());
    platform::Scene& scene = game.Scene();
    const auto island = PropsOnTheIsland(scene);
    ASSERT_EQ(island.size(), 20u);
    const std::vector<glm::vec2> paySpots = PlacesOf<TileUnlockInteractionTrigger>(scene);
    const std::vector<glm::vec2> nests = PlacesOf<CreatureSpawnerController>(scene);
    const std::vector<glm::vec2> bridges = PlacesOf<BridgeController>(scene);
    // With an empty list the distance loops below would pass without comparing anything.
    ASSERT_FALSE(paySpots.empty());
    ASSERT_FALSE(nests.empty());
    ASSERT_EQ(bridges.size(), 1u);
    // Clearances add to the prop's own radius: a prop of radius 0.5 must be centred at least 1.7
    // from a pay spot.
    constexpr float kPayPad = 1.2f, kNest = 1.0f, kBridge = 2.5f;
    int burrows = 0;
    for (const auto& [tile, props] : island) {
        SCOPED_TRACE(tile);
        EXPECT_GE(props.size(), 8u);
        for (const TileProp& prop : props) {
            // Fences are exempt from the distances but still count towards the eight props above.
            if (prop.kind == PropKind::Fence)
                continue;
            for (const glm::vec2 spot : paySpots)
                EXPECT_GE(glm::distance(prop.position, spot), kPayPad + prop.radius);
            for (const glm::vec2 bridge : bridges)
                EXPECT_GE(glm::distance(prop.position, bridge), kBridge + prop.radius);
            // Burrows leave the loop only here, so they too must keep clear of pay spots and the
            // bridge.
            if (prop.kind == PropKind::Burrow) {
                ++burrows;
                continue;
            }
            for (const glm::vec2 nest : nests)
                EXPECT_GE(glm::distance(prop.position, nest), kNest + prop.radius);
        }
    }
    EXPECT_EQ(burrows, static_cast<int>(nests.size()));

    islandtest::IslandLaunch again(second.Path());
    const auto reloaded = PropsOnTheIsland(again.Scene());
    for (const auto& [tile, props] : island) {
        // Sizes must match before the lists are indexed in step; positions are then compared
        // exactly and in order, with no tolerance.
        ASSERT_EQ(reloaded.at(tile).size(), props.size()) << tile;
        for (size_t i = 0; i < props.size(); ++i)
            EXPECT_EQ(reloaded.at(tile)[i].position, props[i].position) << tile;
    }
}

// A locked tile shows the muted copy of its props; buying it swaps in the bright one, which grows in from
// nothing to full size.
TEST(IslandProps, ALockedTileShowsItsPropsMutedAndBuyingItGrowsThemIn) {
    const QuietLog quiet;
    TempDataFolder folder;
    islandtest::IslandLaunch game(folder.Path());
    platform::SceneObject* found = game.Scene().Find("Tiles/Tile_1_0");
    ASSERT_NE(found, nullptr);
    auto& props = *found->GetComponent<TilePropsController>();
    platform::MergedMeshRenderer* muted = props.LockedProps();
    platform::MergedMeshRenderer* bright = props.UnlockedProps();
    ASSERT_TRUE(muted && bright);
    EXPECT_TRUE(muted->IsActiveAndEnabled());
    EXPECT_FALSE(bright->IsActiveAndEnabled());
    ASSERT_EQ(muted->Parts().size(), bright->Parts().size());
    EXPECT_NE(muted->Parts()[0].color, bright->Parts()[0].color);

    found->GetComponent<TileController>()->UnlockPaidFor();
    game.engine.Step();
    EXPECT_FALSE(muted->IsActiveAndEnabled());
    EXPECT_TRUE(bright->IsActiveAndEnabled());
    EXPECT_EQ(bright->Growth(), 0.0f);
    // Half the growth time past the delay lands strictly between nothing and full size.
    game.engine.RunFor(props.growDelay + props.growSeconds * 0.5f);
    EXPECT_GT(bright->Growth(), 0.0f);
    EXPECT_LT(bright->Growth(), 1.0f);
    // This ends one and a half growth times past the delay, so the growth must have stopped at
    // exactly 1 rather than run on.
    game.engine.RunFor(props.growSeconds);
    EXPECT_EQ(bright->Growth(), 1.0f);
}
