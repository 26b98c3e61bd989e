// Scene files a player or a developer can get wrong in hostile ways: every one fails the load with the
// file and the place, at once and without growing memory or the stack, and changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/assets/FilePlanner.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/platform/assets/AssetTestTypes.h"

using namespace platform;
using namespace assets_test;

namespace {

// Each level opens an object and a list, and the outer text opens one more of both, so a depth of
// 20,000 nests 2 * 20,000 + 2 = 40,002 deep, the number the message must give. The text is built
// with loops, so the test itself needs no deep stack.
std::string NestedChildren(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// One object with one Probe; the settings text is pasted in unchecked, which lets a case pass
// numbers that no float or double can hold.
std::string ProbeWith(const std::string& settings) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {)" + settings +
           "}}]}]}";
}

// Files <stem>0.json … <stem><count - 1>.json, each linking to the next; returns the first.
std::filesystem::path Chain(const TempDataFolder& folder, const std::string& stem, int count,
                            const std::function<std::string(const std::string& next)>& linking) {
    // With a count of 3 and the stem "t", t0.json links to t1.json and t1.json to t2.json, while
    // t2.json gets an empty next. The linking function must handle that empty name by writing a
    // file without a link.
    for (int i = 0; i < count; ++i) {
        const std::string next = i + 1 < count ? stem + std::to_string(i + 1) + ".json" : "";
        folder.Write(stem + std::to_string(i) + ".json", linking(next));
    }
    return folder.Path() / (stem + "0.json");
}

// Template files each holding an instance of the next, and a scene with an instance of the first.
std::filesystem::path TemplateChain(const TempDataFolder& folder, int count) {
    // The returned path is not needed, because the scene names t0.json itself. One file more than
    // the limit of 32 makes t0.json to t32.json, so the link that goes too far stands in t31.json,
    // and that is the file the error must name.
    Chain(folder, "t", count, [](const std::string& next) {
        return R"({"root": {"name": "T", "children": [)" +
               (next.empty() ? "" : R"({"template": ")" + next + R"("})") + "]}}";
    });
    return folder.Write("s.json", R"({"objects": [{"template": "t0.json"}]})");
}

// Data files each including the next, and a scene including the first.
std::filesystem::path IncludeChain(const TempDataFolder& folder, int count) {
    // The scene is not counted among the files of the chain: it includes i0.json, and count files
    // follow from there.
    Chain(folder, "i", count, [](const std::string& next) {
        return next.empty() ? "{}" : R"({"include": [")" + next + R"("]})";
    });
    return folder.Write("s.json", R"({"include": ["i0.json"], "objects": []})");
}

// A list of count copies of an entry.
std::string Copies(const std::string& entry, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + entry;
    return "[" + list + "]";
}

// Instances of instances: 50 of a template with 100 instances of a template of 100 objects.
std::filesystem::path ManyInstances(const TempDataFolder& folder) {
    // A leaf is 1 + 99 = 100 objects, a mid is 1 + 100 * 100 = 10,001, and the scene holds 50 *
    // 10,001 = 500,050, just past the 500,000 allowed. After 49 mids the total is 490,049, so the
    // limit is crossed inside the last one, which is why the message must name /objects/49.
    folder.Write("leaf.json",
                 R"({"root": {"name": "Leaf", "children": )" + Copies(R"({"name": "L"})", 99) + "}}");
    folder.Write("mid.json", R"({"root": {"name": "Mid", "children": )" +
                                 Copies(R"({"template": "leaf.json"})", 100) + "}}");
    return folder.Write("s.json", R"({"objects": )" + Copies(R"({"template": "mid.json"})", 50) + "}");
}

// The scene is made by a function and not up front, because most cases write the same s.json and
// each must load its own text.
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
    // Captured by reference in the last case, so it has to live as long as the table.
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
             // The device never reaches an end of file, so it must be turned down by its kind and
             // not by reading it. The message names the device and not the scene that includes it.
             return f.Write("s.json", R"({"include": ["/dev/zero"], "objects": []})");
         },
         {"cannot open the file (it is a device"},
         "/dev/zero"},
        {"a FIFO as the scene",
         [](const TempDataFolder& f) {
             // A leftover file would make mkfifo fail, hence the removal. Opening a FIFO for
             // reading normally blocks until a writer comes, and there is none here, so a loader
             // that simply opened it would hang the test.
             const auto file = f.Path() / "fifo.json";
             std::filesystem::remove(file);
             EXPECT_EQ(mkfifo(file.c_str(), 0600), 0);
             return file;
         },
         {"FIFO"}},
        {"a folder as the scene",
         [](const TempDataFolder& f) {
             // The name ends in .json like a real scene's, so only the kind of the entry is wrong.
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
             // The scene is not part of this circle. It is b.json that leads back to a file still
             // being read, so the error belongs to b.json.
             f.Write("a.json", R"({"include": ["b.json"]})");
             f.Write("b.json", R"({"include": ["a.json"]})");
             return f.Write("s.json", R"({"include": ["a.json"], "objects": []})");
         },
         {"/include/0", "go round in a circle", "a.json -> ", "b.json -> "},
         "b.json"},
        {"an include back to the scene",
         [](const TempDataFolder& f) {
             // Here the circle runs through the scene itself, and a.json holds the link that
             // closes it.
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
        {"a number past the float range",
         [](const TempDataFolder& f) { return f.Write("s.json", ProbeWith(R"("speed": 1e39)")); },
         {"/objects/0/components/0/settings/speed", "from -3.4e+38 to 3.4e+38", "found the number 1e+39"}},
        {"a position past the float range",
         [](const TempDataFolder& f) {
             // This number fits a double and so passes the parser, unlike 1e999 above; it is
             // refused only where it would become a float.
             return f.Write("s.json",
                            R"({"objects": [{"name": "A", "transform": {"position": [1, -1e308, 3]}}]})");
         },
         {"/objects/0/transform/position", "as element 1 of a list of 3 numbers",
          "found the number -1e+308"}},
        {"templates nested one deeper than allowed",
         [](const TempDataFolder& f) { return TemplateChain(f, kLoadMaxTemplateDepth + 1); },
         {"/root/children/0/template", "templates nest more than 32 deep", "t32.json would be one more",
          "more instances", "s.json: /objects/0]"},
         "t31.json"},
        {"includes nested one deeper than allowed",
         [](const TempDataFolder& f) { return IncludeChain(f, kLoadMaxIncludeDepth + 1); },
         {"/include/0", "includes nest more than 32 files deep", "i32.json would be one more"},
         "i31.json"},
        {"more objects than allowed, from instances of instances",
         [](const TempDataFolder& f) { return ManyInstances(f); },
         {"/root/children/", "more than 500000 objects", "[instance \"Leaf\" at ",
          "mid.json: /root/children/", "s.json: /objects/49]"},
         "leaf.json"},
        {"a huge text where a number belongs",
         [&](const TempDataFolder& f) { return f.Write("s.json", ProbeWith(R"("speed": ")" + huge + "\"")); },
         {"/settings/speed", "(1000000 bytes)"}},
    };
    // A live object from before the loads; finding it after every failure shows that the running
    // scene was kept.
    engine.GetScene().CreateObject("Running");
    engine.Step();
    for (const HostileFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        const std::filesystem::path file = bad.make(folder);
        const LoadResult result = loader.LoadScene(file);
        ASSERT_FALSE(result.ok);
        // An empty culprit stands for the scene, one that starts with a slash is taken as an
        // absolute path, and any other is a name in the test's folder.
        const std::string culprit =
            bad.culprit.empty()
                ? file.string()
                : (bad.culprit[0] == '/' ? bad.culprit : (folder.Path() / bad.culprit).string());
        EXPECT_EQ(result.error.find(culprit + ": "), 0u) << result.error.substr(0, 300);
        for (const std::string& part : bad.expected)
            EXPECT_NE(result.error.find(part), std::string::npos) << result.error.substr(0, 300);
        EXPECT_LT(result.error.size(), 1000u) << "a message quotes a bounded part of the file";
        // A successful load switches scenes in the next frame, so a switch wrongly left pending
        // would only show after this step.
        engine.Step();
        EXPECT_NE(engine.GetScene().Find("Running"), nullptr);
    }
    SetLogToStandardError(true);
}

// The counterpart of the cases one past the limit: exactly 32 levels must still load, so the
// limits are inclusive.
TEST(SceneFileLimits, TemplatesAndIncludesNestUpToTheirLimits) {
    QuietLog quiet;
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    {
        TempDataFolder folder;
        const LoadResult loaded = loader.LoadScene(TemplateChain(folder, kLoadMaxTemplateDepth));
        ASSERT_TRUE(loaded) << loaded.error;
        engine.Step();
        // The instance has no name of its own and takes the root's, T. The loop adds 31 more, one
        // for each further template, which gives a path of 32 names; a 33rd must not exist,
        // because the last file has no children.
        std::string deepest = "T";
        for (size_t i = 1; i < kLoadMaxTemplateDepth; ++i)
            deepest += "/T";
        EXPECT_NE(engine.GetScene().Find(deepest), nullptr);
        EXPECT_EQ(engine.GetScene().Find(deepest + "/T"), nullptr);
    }
    TempDataFolder folder;
    const LoadResult loaded = loader.LoadScene(IncludeChain(folder, kLoadMaxIncludeDepth));
    EXPECT_TRUE(loaded) << loaded.error;
}
