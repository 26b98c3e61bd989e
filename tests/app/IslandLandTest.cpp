#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "land/TileController.h"
#include "persistence/SaveImplementation.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 4;
// By edge index: north is towards the next row, east towards the next column.
constexpr std::array<const char*, 4> kWalls{"Wall_N", "Wall_E", "Wall_S", "Wall_W"};
constexpr std::array<glm::ivec2, 4> kBeyond{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

std::string TileName(glm::ivec2 cell) {
    return "Tile_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
}

bool OnTheGrid(glm::ivec2 cell) {
    return cell.x >= 0 && cell.x < kColumns && cell.y >= 0 && cell.y < kRows;
}

// The lab's east door opens onto the two start tiles: their west edge has no fence of its own.
bool FacesTheLab(glm::ivec2 cell, int edge) {
    return cell.x == 0 && cell.y <= 1 && edge == 3;
}

struct LandLaunch : islandtest::IslandLaunch {
    using IslandLaunch::IslandLaunch;

    TileController& Tile(glm::ivec2 cell) {
        platform::SceneObject* found = Scene().Find("Tiles/" + TileName(cell));
        EXPECT_NE(found, nullptr) << TileName(cell);
        return *found->GetComponent<TileController>();
    }
    bool WallUp(glm::ivec2 cell, int edge) {
        return Tile(cell).GetTransform().Find(kWalls[edge])->Owner().ActiveSelf();
    }

    // Every tile's state and every wall's, by name.
    std::map<std::string, bool> Land() {
        std::map<std::string, bool> land;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const glm::ivec2 cell(column, row);
                land[TileName(cell)] = Tile(cell).Unlocked();
                for (int edge = 0; edge < 4; ++edge)
                    land[TileName(cell) + "/" + kWalls[edge]] = WallUp(cell, edge);
            }
        }
        return land;
    }

    // Pays for tiles the way a pay spot's last payment does.
    void Buy(const std::vector<glm::ivec2>& cells) {
        for (const glm::ivec2 cell : cells)
            Tile(cell).UnlockPaidFor();
        engine.Step();
    }

    void LetTheSavesLand() {
        auto* save = Scene().FindObjectOfType<IdleFramework::SaveImplementation>();
        for (int i = 0; i < 2000 && (save->IsSaving() || save->IsDirty()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step();
        }
        ASSERT_FALSE(save->IsSaving() || save->IsDirty());
    }
};

}  // namespace

// Each tile's walls find the tiles beside it; an edge between owned and locked land, and the island's rim,
// always keep a wall up, while owned land runs on into owned land.
TEST(IslandLand, EveryEdgeBetweenOwnedAndLockedLandKeepsAWallUpAsTilesAreBought) {
    TempDataFolder folder;
    const QuietLog quiet;
    LandLaunch game(folder.Path());
    const std::vector<std::vector<glm::ivec2>> purchases = {
        {}, {{1, 0}}, {{1, 1}, {0, 2}}, {{2, 1}, {2, 0}}, {{4, 3}}};
    for (const auto& bought : purchases) {
        game.Buy(bought);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const glm::ivec2 cell(column, row);
                const bool owned = game.Tile(cell).Unlocked();
                for (int edge = 0; edge < 4; ++edge) {
                    const glm::ivec2 next = cell + kBeyond[edge];
                    SCOPED_TRACE(TileName(cell) + "/" + kWalls[edge] + (owned ? " owned" : " locked"));
                    if (!OnTheGrid(next)) {
                        EXPECT_EQ(game.Tile(cell).Neighbors()[edge].Get(), nullptr);
                        EXPECT_EQ(game.WallUp(cell, edge), !FacesTheLab(cell, edge));
                        continue;
                    }
                    TileController& beyond = game.Tile(next);
                    EXPECT_EQ(game.Tile(cell).Neighbors()[edge].Get(), &beyond)
                        << "beyond is " << TileName(next);
                    const int back = (edge + 2) % 4;
                    const bool walled = game.WallUp(cell, edge) || game.WallUp(next, back);
                    EXPECT_EQ(walled, !owned || !beyond.Unlocked()) << "beyond is " << TileName(next);
                    // The fence stands on the owned side, where the player is.
                    if (owned && !beyond.Unlocked()) {
                        EXPECT_TRUE(game.WallUp(cell, edge));
                    }
                }
            }
        }
    }
}

// Land bought in play and the same land loaded from the save after a restart stand behind the same walls.
TEST(IslandLand, BoughtTilesComeBackAfterARestartWithEveryWallAsItWas) {
    TempDataFolder folder;
    const QuietLog quiet;
    std::map<std::string, bool> played;
    {
        LandLaunch game(folder.Path());
        game.engine.RunFor(0.5);
        // In ring order, then a tile out on its own.
        game.Buy({{1, 0}, {1, 1}, {0, 2}, {2, 1}, {2, 0}, {4, 2}});
        game.engine.RunFor(0.5);
        game.LetTheSavesLand();
        played = game.Land();
    }
    LandLaunch restarted(folder.Path());
    restarted.engine.RunFor(0.5);
    const std::map<std::string, bool> loaded = restarted.Land();
    EXPECT_TRUE(loaded.at("Tile_4_2")) << "the purchases were saved";
    for (const auto& [name, state] : played)
        EXPECT_EQ(loaded.at(name), state) << name;
}

// Held keys walk the character up to the fence of locked land and of the rim, and through the lab's door.
TEST(IslandLand, ThePlayerStopsAtLockedLandAndTheRimButWalksIntoTheLab) {
    TempDataFolder folder;
    const QuietLog quiet;
    const struct {
        const char* way;
        glm::vec3 from;
        glm::vec3 towards;
        std::function<bool(glm::vec3)> ended;
    } walks[] = {
        {"east onto locked (1, 0)", {6, 0, 4}, {20, 0, 4}, [](glm::vec3 at) { return at.x < 12; }},
        {"north onto locked (0, 2)", {6, 0, 18}, {6, 0, 32}, [](glm::vec3 at) { return at.z < 24; }},
        {"south onto the beach", {6, 0, 6}, {6, 0, -8}, [](glm::vec3 at) { return at.z > 0; }},
        {"west through the lab's door", {4, 0, 12}, {-8, 0, 12}, [](glm::vec3 at) { return at.x < -4; }},
    };
    LandLaunch game(folder.Path());
    platform::SceneObject& player = *game.Scene().Find("Player");
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.way);
        player.GetTransform().SetPosition(walk.from);
        game.engine.Step();
        for (int frame = 0; frame < 4 * 60; ++frame) {
            game.SteerTowards(walk.towards, 0.3f);
            game.engine.Step();
        }
        const glm::vec3 at = game.Player();
        EXPECT_TRUE(walk.ended(at)) << "ended at " << at.x << ", " << at.z;
        EXPECT_GT(glm::distance(at, walk.from), 3.0f) << "the walk went somewhere";
    }
}
