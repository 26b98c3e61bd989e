#include <gtest/gtest.h>

#include "persistence/SaveText.h"
#include "platform/scene/Scene.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandRun.h"

namespace {

using IdleFramework::SaveData;
using IdleFramework::SavedEntityData;
using IdleFramework::SaveValue;

// What every saved entity of the island would write now: the whole saved state of the game.
SaveData SavedState(platform::Scene& scene) {
    SaveData state;
    std::vector<IdleFramework::SavedEntityImplementation*> entities;
    scene.FindObjectsOfType(entities, true);
    for (auto* entity : entities) {
        if (!entity->Ignore())
            state.entities.Set(entity->Id(), std::make_shared<SavedEntityData>(entity->CurrentState()));
    }
    return state;
}

std::string StateAfterOneFrame(const std::filesystem::path& folder) {
    std::string state;
    islandtest::RunIsland(folder, 0.01, [&](platform::Scene& scene, nlohmann::ordered_json&) {
        state = IdleFramework::WriteSaveText(SavedState(scene));
    });
    return state;
}

// Every value moved away from its new-game value: ints and floats up by 5, bools flipped.
SaveData Played(const SaveData& newGame) {
    SaveData played;
    for (const auto& [id, record] : newGame.entities) {
        auto changed = std::make_shared<SavedEntityData>();
        for (const auto& [key, value] : record->data) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, bool>)
                        changed->SetValue(key, !v);
                    else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float>)
                        changed->SetValue(key, v + 5);
                },
                value.Get());
        }
        played.entities.Set(id, changed);
    }
    return played;
}

}  // namespace

// The island after a rejected save is exactly a new island: no entity keeps a value of the rejected
// file, whichever entity holds the bad value.
TEST(IslandSave, ARejectedSaveLeavesExactlyANewGame) {
    TempDataFolder fresh;
    const std::string newGame = StateAfterOneFrame(fresh.Path());
    SaveData newGameData;
    IdleFramework::ReadSaveText(newGame, newGameData);
    ASSERT_GT(newGameData.entities.size(), 2u);

    // The played save, good: it does restore (so the comparison below means something).
    SaveData played = Played(newGameData);
    TempDataFolder good;
    good.Write("save_data.json", IdleFramework::WriteSaveText(played));
    ASSERT_NE(StateAfterOneFrame(good.Path()), newGame);

    // The same save with one value no listener can read, in the last record that has keys.
    const SavedEntityData* last = nullptr;
    for (const auto& [id, record] : played.entities) {
        if (!record->data.empty())
            last = record.get();
    }
    ASSERT_NE(last, nullptr);
    const_cast<SavedEntityData*>(last)->data.begin()->second = SaveValue("yes");
    TempDataFolder rejected;
    rejected.Write("save_data.json", IdleFramework::WriteSaveText(played));
    EXPECT_EQ(StateAfterOneFrame(rejected.Path()), newGame);
}
