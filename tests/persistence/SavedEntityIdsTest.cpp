#include <gtest/gtest.h>

#include <fstream>

#include "persistence/PersistenceComponents.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/TempDataFolder.h"

namespace {

std::string Entity(const std::string& name, const std::string& settings) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "SavedEntityImplementation", "settings": {)" + settings + "}}]}";
}

}  // namespace

// Saved entities whose records would merge fail the scene's load, naming both objects.
TEST(SavedEntityIds, TwoEntitiesWithOneIdFailTheSceneLoad) {
    platform::RegisterBuiltinComponents();
    IdleFramework::RegisterPersistenceComponents();
    platform::SetLogToStandardError(false);
    const struct {
        const char* what;
        std::string objects;
        const char* says;  // nullptr: the scene loads
    } cases[] = {
        {"two entities with one id",
         Entity("A", R"("id": "0f8fad5b-d9cb-469f-a165-70867728950e")") + "," +
             R"({"name": "P", "children": [)" +
             Entity("B", R"("id": "0f8fad5b-d9cb-469f-a165-70867728950e")") + "]}",
         "the saved entities of \"A\" and \"P/B\" have the same id \"0f8fad5b-d9cb-469f-a165-70867728950e\""},
        {"ignored entities with one id",
         Entity("A", R"("id": "x", "ignore": true)") + "," + Entity("B", R"("id": "x")"), nullptr},
        // Entities without an id are left out of saving on purpose (as inside templates).
        {"entities without an id", Entity("A", "") + "," + Entity("B", R"("id": "")"), nullptr},
        {"different ids", Entity("A", R"("id": "a")") + "," + Entity("B", R"("id": "b")"), nullptr},
    };
    TempDataFolder folder;
    for (const auto& c : cases) {
        platform::Engine engine;
        platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
        const std::filesystem::path file = folder.Path() / "scene.json";
        std::ofstream(file) << R"({"objects": [)" + c.objects + "]}";
        const platform::LoadResult result = loader.LoadScene(file);
        if (!c.says) {
            EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
            continue;
        }
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.error.find(file.string() + ": "), 0u) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
    platform::SetLogToStandardError(true);
}
