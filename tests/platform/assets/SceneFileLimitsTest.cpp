// Scene files a player or a developer can get wrong in hostile ways: every one fails the load with the
// file and the place, at once and without growing memory or the stack, and changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "AssetTestTypes.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/TempDataFolder.h"

using namespace platform;
using namespace assets_test;

namespace {

// Each level opens an object and a list, so the text nests 2 * depth + 2 deep: 20,000 levels give
// 40,002. The closing brackets match, so depth is the only fault.
std::string NestedChildren(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// The settings are pasted in as raw JSON members without their outer braces, so a case can write a
// number or text that a JSON writer would not produce.
std::string ProbeWith(const std::string& settings) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {)" + settings +
           "}}]}]}";
}

struct HostileFile {
    const char* what;
    // Makes the scene to load in the folder and returns its path.
    std::function<std::filesystem::path(const TempDataFolder&)> make;
    std::vector<std::string> expected;  // parts of the message
    std::string culprit = {};           // the file the message starts with; empty: the scene itself
};

}  // namespace

TEST(SceneFileLimits, HostileFilesFailWithTheFileAndThePlace) {
    RegisterTestTypes();
    SetLogToStandardError(false);
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    TempDataFolder folder;
    // Outlives the cases, whose last lambda refers to it instead of holding a copy.
    const std::string huge(1'000'000, 'y');
    const std::vector<HostileFile> cases = {
        {"a number past the double range",
         [](const TempDataFolder& f) { return f.Write("s.json", ProbeWith(R"("speed": 1e999)")); },
         {"line 1, column", "number overflow"}},
        {"children nested 20,000 deep",
         [](const TempDataFolder& f) { return f.Write("s.json", NestedChildren(20'000)); },
         {"nested 40002 deep, more than the 200 allowed"}},
        {"a device as the scene",
         [](const TempDataFolder&) { return std::filesystem::path("/dev/zero"); },
         {"cannot open the file (it is a device"},
         "/dev/zero"},
        {"an include of a device",
         [](const TempDataFolder& f) {
             // Reading this device never reaches an end, so the loader has to look at the kind of
             // file before reading it. The message names the device, not the scene that includes
             // it.
             return f.Write("s.json", R"({"include": ["/dev/zero"], "objects": []})");
         },
         {"cannot open the file (it is a device"},
         "/dev/zero"},
        {"a FIFO as the scene",
         [](const TempDataFolder& f) {
             const auto file = f.Path() / "fifo.json";
             // mkfifo fails if the path exists. Opening a FIFO for reading normally waits for a
             // writer, and none ever comes here.
             std::filesystem::remove(file);
             EXPECT_EQ(mkfifo(file.c_str(), 0600), 0);
             return file;
         },
         {"FIFO"}},
        {"a folder as the scene",
         [](const TempDataFolder& f) {
             std::filesystem::create_directories(f.Path() / "folder.json");
             return f.Path() / "folder.json";
         },
         {"it is a folder"}},
        {"a binary file",
         [](const TempDataFolder& f) { return f.Write("s.json", std::string("{\0\x01\x02}", 5)); },
         {"binary file"}},
        {"a file that includes itself",
         [](const TempDataFolder& f) {
             return f.Write("s.json", R"({"include": ["s.json"], "objects": []})");
         },
         {"/include/0", "go round in a circle", "s.json -> ", "s.json"}},
        {"two files that include each other",
         [](const TempDataFolder& f) {
             // The scene leads to a.json, then b.json, then a.json again. The circle closes in
             // b.json, so the message starts with that file.
             f.Write("a.json", R"({"include": ["b.json"]})");
             f.Write("b.json", R"({"include": ["a.json"]})");
             return f.Write("s.json", R"({"include": ["a.json"], "objects": []})");
         },
         {"/include/0", "go round in a circle", "a.json -> ", "b.json -> "},
         "b.json"},
        {"an include back to the scene",
         [](const TempDataFolder& f) {
             // The scene counts as part of the chain, so a.json is at fault for leading back to
             // it.
             f.Write("a.json", R"({"include": ["s.json"]})");
             return f.Write("s.json", R"({"include": ["a.json"], "objects": []})");
         },
         {"go round in a circle", "s.json -> "},
         "a.json"},
        {"a list of 3 with a wrong element",
         [](const TempDataFolder& f) {
             // Elements count from 0, so the string in the middle is element 1.
             return f.Write("s.json",
                            R"({"objects": [{"name": "A", "transform": {"position": [1, "x", 3]}}]})");
         },
         {"/objects/0/transform/position", "expected a number as element 1 of a list of 3 numbers",
          "found the string \"x\""}},
        {"a huge text where a number belongs",
         [&](const TempDataFolder& f) { return f.Write("s.json", ProbeWith(R"("speed": ")" + huge + "\"")); },
         {"/settings/speed", "(1000000 bytes)"}},
    };
    engine.GetScene().CreateObject("Running");
    engine.Step();
    for (const HostileFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        // The cases share one folder, and several overwrite the s.json of an earlier one.
        const std::filesystem::path file = bad.make(folder);
        const LoadResult result = loader.LoadScene(file);
        ASSERT_FALSE(result.ok);
        // An empty culprit stands for the scene, a leading slash marks a full path, and other
        // names are taken inside the folder.
        const std::string culprit =
            bad.culprit.empty()
                ? file.string()
                : (bad.culprit[0] == '/' ? bad.culprit : (folder.Path() / bad.culprit).string());
        // Position 0 means the message starts with the file; the output is cut to 300 characters
        // in case the message is huge.
        EXPECT_EQ(result.error.find(culprit + ": "), 0u) << result.error.substr(0, 300);
        for (const std::string& part : bad.expected)
            EXPECT_NE(result.error.find(part), std::string::npos) << result.error.substr(0, 300);
        EXPECT_LT(result.error.size(), 1000u) << "a message quotes a bounded part of the file";
        // A successful load switches scenes on the next frame, so a wrongly accepted file would
        // show only after a step.
        engine.Step();
        EXPECT_NE(engine.GetScene().Find("Running"), nullptr);
    }
    SetLogToStandardError(true);
}
