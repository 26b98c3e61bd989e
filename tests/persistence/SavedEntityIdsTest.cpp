/*
 * Feeds small generated scenes to the scene loader and checks which saved-entity ids it accepts
 * and what it says about those it refuses. The helpers below build the JSON text, a table pairs
 * each scene with a part of the expected message, and one loop writes, loads and compares.
 * Persistence types have to be registered before the first load, since the scenes name their
 * component by its type string.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/PersistenceComponents.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/TempDataFolder.h"

namespace {

constexpr const char* kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The settings text goes between the braces as it is, so it must be a comma-separated run of JSON
// members; an empty string leaves an empty settings object.
std::string Entity(const std::string& name, const std::string& settings) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "SavedEntityImplementation", "settings": {)" + settings + "}}]}";
}

// Quotes the value even when it is empty, which gives an id that is present but blank, a different
// input from leaving the key out.
std::string WithId(const std::string& id) {
    return R"("id": ")" + id + R"(")";
}

// A template whose saved entity carries no id, as every template's does.
constexpr const char* kSavedCrate = R"({"root": {"name": "Crate", "children": [
  {"name": "Lid", "components": [{"type": "SavedEntityImplementation"}]}]}})";

}  // namespace

// A saved entity of a loaded scene needs a GUID of its own, or the load fails naming the object;
// switched-off entities are exempt.
TEST(SavedEntityIds, AnEntityWithoutAGuidOfItsOwnFailsTheSceneLoad) {
    platform::RegisterBuiltinComponents();
    IdleFramework::RegisterPersistenceComponents();
    // Most cases fail on purpose, so their errors are kept off the console until the last line
    // turns the output back on.
    platform::SetLogToStandardError(false);
    const std::string notGuid = ", which is not a lower-case GUID in the 8-4-4-4-12 form";
    const struct {
        const char* what;
        // JSON objects joined by commas, without the list's brackets, which the loop adds.
        std::string objects;
        std::string says;  // empty: the scene loads
    } cases[] = {
        {"two entities with one id",
         Entity("A", WithId(kId)) + "," + R"({"name": "P", "children": [)" + Entity("B", WithId(kId)) + "]}",
         "the saved entities of \"A\" and \"P/B\" have the same id \"" + std::string(kId) + "\""},
        {"different ids",
         Entity("A", WithId(kId)) + "," + Entity("B", WithId("7c9e6679-7425-40de-944b-e07fc1f90ae7")), ""},
        {"no id", R"({"name": "P", "children": [)" + Entity("A", "") + "]}",
         "the saved entity of \"P/A\" has no id"},
        {"an empty id", Entity("A", WithId("")), "the saved entity of \"A\" has no id"},
        {"a readable name", Entity("A", WithId("tile_3_2")),
         "the saved entity of \"A\" has the id \"tile_3_2\"" + notGuid},
        {"upper-case digits", Entity("A", WithId("0F8FAD5B-D9CB-469F-A165-70867728950E")),
         "has the id \"0F8FAD5B-D9CB-469F-A165-70867728950E\"" + notGuid},
        {"braces", Entity("A", WithId("{0f8fad5b-d9cb-469f-a165-70867728950e}")), notGuid},
        {"a hyphen out of place", Entity("A", WithId("0f8fad5bd-9cb-469f-a165-70867728950e")), notGuid},
        {"no hyphens", Entity("A", WithId("0f8fad5bd9cb469fa16570867728950e")), notGuid},
        {"a letter past f", Entity("A", WithId("0f8fad5b-d9cb-469f-a165-70867728950g")), notGuid},
        {"one character short", Entity("A", WithId("0f8fad5b-d9cb-469f-a165-70867728950")), notGuid},
        // Switched-off entities keep no record, so their ids do not matter.
        {"ignored entities",
         Entity("A", WithId(kId) + R"(, "ignore": true)") + "," + Entity("B", WithId(kId)) + "," +
             Entity("C", R"("ignore": true)") + "," + Entity("D", R"("id": "tile_3_2", "ignore": true)"),
         ""},
        // The template's entity carries no id by design; its instance in a scene must be given one.
        {"a template instance without an id", R"({"name": "Box", "template": "crate.json"})",
         "the saved entity of \"Box/Lid\" has no id"},
        {"a template instance given an id",
         R"({"name": "Box", "template": "crate.json", "overrides": [{"object": "Lid", "component": )"
         R"("SavedEntityImplementation", "settings": {"id": ")" +
             std::string(kId) + R"("}}]})",
         ""},
    };
    TempDataFolder folder;
    folder.Write("crate.json", kSavedCrate);
    for (const auto& c : cases) {
        // A new engine and its loader for each case, so ids and templates loaded by one scene
        // cannot affect the next.
        platform::Engine engine;
        platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
        const std::filesystem::path file = folder.Path() / "scene.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the loader opens the file.
        std::ofstream(file) << R"({"objects": [)" + c.objects + "]}";
        const platform::LoadResult result = loader.LoadScene(file);
        if (c.says.empty()) {
            EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
            continue;
        }
        EXPECT_FALSE(result.ok) << c.what;
        // Position 0 means the message has to begin with the scene's path; the text in says may
        // stand anywhere after it.
        EXPECT_EQ(result.error.find(file.string() + ": "), 0u) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.what << ": " << result.error;
    }
    platform::SetLogToStandardError(true);
}
