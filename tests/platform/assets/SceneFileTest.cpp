/*
 * Loads scene, asset and template files through the scene loader and compares the resulting
 * objects with the JSON they came from. Each test writes its files into a temporary folder, loads
 * them, and steps the engine, because a loaded scene replaces the running one only in a later
 * frame. After that step, objects are looked up by path and their fields, references and events
 * checked. Other tests cover failing loads, which must leave the running scene alone, copies of
 * templates, and loads spread over many frames.
 */
#include <gtest/gtest.h>

#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/platform/assets/AssetTestTypes.h"

using namespace platform;
using namespace assets_test;

namespace {

// GoogleTest builds a new fixture for each test, so no scene, asset or file carries over. The
// loader is obtained from the engine and must stay declared after it.
class SceneFileTest : public ::testing::Test {
protected:
    // The loader finds component and asset types by the names in the files, so they must be
    // registered before a test loads anything.
    void SetUp() override { RegisterTestTypes(); }

    // Returns a reference, so the path must lead to an object that has a Probe. After a load that
    // holds only once the engine has stepped.
    Probe& ProbeAt(std::string_view path) {
        SceneObject* object = engine.GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Probe>();
    }

    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    TempDataFolder folder;
    QuietLog quiet;
};

// The asset "slow" points to "fast" and to the template "Coin", which both come later in the text,
// so references cannot be resolved in reading order. "fast" has no settings and shows the
// defaults.
const char* kData = R"({
  "assets": {
    "slow": { "type": "TestData", "settings": { "value": 0.25, "next": "fast", "prefab": "Coin" } },
    "fast": { "type": "TestData" }
  },
  "templates": {
    "Coin": { "components": [ { "type": "Counter", "settings": { "count": 1 } } ] }
  }
})";

TEST_F(SceneFileTest, LoadsObjectsSettingsAndReferences) {
    folder.Write("data/things.json", kData);
    // Left refers to Right, which is defined after it, and to an object under an inactive parent,
    // so paths must resolve across the whole tree. Range and ranges each give one of their two
    // values, to show that the other keeps its default.
    const auto scene = folder.Write("scene.json", R"({
      "include": ["data/things.json"],
      "objects": [
        { "name": "Island", "layer": "UI", "tag": "Ground",
          "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
          "children": [
            { "name": "Tile_03", "active": false, "children": [ { "name": "PaySpot" } ] },
            { "name": "Left", "components": [ { "type": "Probe", "settings": {
                "count": 4, "flag": true, "speed": 2, "label": "left", "offset": [1, 0, -1], "turn": [0, 0, 0, 1],
                "season": "Autumn", "kinds": ["Bat", "Frog"],
                "target": "Island/Tile_03/PaySpot", "buddy": "Island/Right", "others": ["Island", null],
                "data": "slow", "spawn": "Coin", "waypoints": [[1, 2], [3, 4]],
                "range": { "high": 9 }, "ranges": [ { "low": 5 } ] } } ] },
            { "name": "Right", "components": [ { "type": "Probe", "enabled": false } ] }
          ] }
      ]
    })");
    // The load in the message runs only if the first one failed, just to get its error text; on
    // success the file is loaded once.
    ASSERT_TRUE(loader.LoadScene(scene)) << loader.LoadScene(scene).error;
    EXPECT_EQ(engine.GetScene().Find("Island"), nullptr) << "the switch waits for the next frame";
    engine.Step();

    SceneObject& island = *engine.GetScene().Find("Island");
    // The file gives the layer by its name and the object holds the number, 5 for "UI".
    EXPECT_EQ(island.Layer(), 5);
    EXPECT_EQ(island.Tag(), "Ground");
    EXPECT_EQ(island.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(island.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(island.GetTransform().LocalScale(), glm::vec3(2));
    // Find reaches inactive objects too, or this line could not look at the tile.
    EXPECT_FALSE(engine.GetScene().Find("Island/Tile_03")->ActiveSelf());

    Probe& left = ProbeAt("Island/Left");
    Probe& right = ProbeAt("Island/Right");
    EXPECT_EQ(left.count, 4);
    EXPECT_TRUE(left.flag);
    EXPECT_EQ(left.speed, 2.0f);
    EXPECT_EQ(left.label, "left");
    EXPECT_EQ(left.offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(left.season, Season::Autumn);
    // The list of names is folded into a single flag value, 5 for Bat and Frog together.
    EXPECT_EQ(static_cast<int>(left.kinds), 5);
    EXPECT_EQ(left.target.Get(), engine.GetScene().Find("Island/Tile_03/PaySpot"));
    EXPECT_EQ(left.buddy.Get(), &right);
    ASSERT_EQ(left.others.size(), 2u);
    EXPECT_EQ(left.others[0].Get(), &island);
    // The null keeps its place in the list as an empty reference, so the size stays 2 and the
    // indices match the file.
    EXPECT_FALSE(left.others[1]);
    ASSERT_NE(left.data, nullptr);
    EXPECT_EQ(left.data->value, 0.25f);
    // Compares pointers: both ways must lead to the one loaded asset, not to two with equal
    // values.
    EXPECT_EQ(left.data->next, loader.Assets().Get<TestData>("fast"));
    EXPECT_EQ(left.data->prefab, loader.Assets().FindTemplate("Coin"));
    EXPECT_EQ(left.spawn, loader.Assets().FindTemplate("Coin"));
    EXPECT_EQ(left.waypoints, (std::vector<glm::vec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(left.range.low, 1.0f) << "left out, so the default stays";
    EXPECT_EQ(left.range.high, 9.0f);
    ASSERT_EQ(left.ranges.size(), 1u);
    EXPECT_EQ(left.ranges[0].low, 5.0f);
    // Entries of a list start from the defaults as well: low comes from the file as 5, while high
    // stays at 2.
    EXPECT_EQ(left.ranges[0].high, 2.0f);
    EXPECT_TRUE(left.targetAtAwake && left.buddyAtAwake) << "references are wired before Awake";

    EXPECT_FALSE(right.Enabled());
    // Right has no settings at all, so these are the values a Probe starts with.
    EXPECT_EQ(right.speed, 3.0f);
    EXPECT_EQ(right.label, "none");
    EXPECT_EQ(loader.Assets().Get<TestData>("fast")->value, 1.5f);

    // The same field list shows the values again, references as paths and ids.
    const Json view = ComponentRegistry::Global().Find("Probe")->Write(left);
    // Writing reverses reading: the object pointer becomes its path from the root again, the asset
    // its id, and the flag value the list of its names.
    EXPECT_EQ(view["target"], "Island/Tile_03/PaySpot");
    EXPECT_EQ(view["data"], "slow");
    EXPECT_EQ(view["kinds"], Json::array({"Bat", "Frog"}));
    EXPECT_EQ(view["season"], "Autumn");
    EXPECT_EQ(view["count"], 4);
}

TEST_F(SceneFileTest, ReplacesTheSceneButKeepsPersistentObjects) {
    Scene& scene = engine.GetScene();
    scene.CreateObject("Old");
    // Marks a root to outlive the next scene change; "Old" is left unmarked as the contrast.
    scene.DontDestroyOnLoad(scene.CreateObject("Kept"));
    engine.Step();
    ASSERT_TRUE(loader.LoadScene(folder.Write("a.json", R"({"objects": [{"name": "New"}]})")));
    engine.Step();
    EXPECT_EQ(scene.Find("Old"), nullptr);
    EXPECT_NE(scene.Find("Kept"), nullptr);
    EXPECT_NE(scene.Find("New"), nullptr);
    // Only "Kept" and "New" remain, so nothing else survived the switch or came with it.
    EXPECT_EQ(scene.Roots().size(), 2u);
}

// One file that must be refused. The scene text is always written as bad.json, so culprit is set
// only where the error lies in another file, such as an included one.
struct BadFile {
    const char* what;
    const char* scene;
    std::vector<const char*> expected;  // parts of the message
    const char* culprit = "bad.json";   // the file the message names
};

TEST_F(SceneFileTest, BadFilesFailWithTheFileAndThePlaceAndChangeNothing) {
    folder.Write("data.json", kData);
    // Defines "fast" a second time. The case that includes both files names data.json first, so
    // dup.json is the one that meets an id already taken and gets the blame.
    folder.Write("dup.json", R"({"assets": {"fast": {"type": "TestData"}}})");
    // Several cases use near misses such as "Prob", "sped" and "Pong", and expect the right name
    // in the message too, so an error has to show what would have been valid. The expected places
    // are paths into the JSON with list indices from 0: /settings/kinds/1 is the second kind,
    // "Cat".
    const std::vector<BadFile> cases = {
        {"syntax error",
         "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         {"line 3, column", "syntax error"}},
        {"missing file", R"({"include": ["nowhere.json"], "objects": []})", {"cannot open"}, "nowhere.json"},
        {"not a scene", R"({"assets": {}})", {"needs a list of \"objects\""}},
        {"unknown top-level key", R"({"objects": [], "objets": []})", {"/objets", "unknown key \"objets\""}},
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
         {"/objects/0/components/0/type", "unknown component type", "Prob", "Probe"}},
        {"unknown setting",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"sped": 1}}]}]})",
         {"/objects/0/components/0/settings/sped", "unknown setting \"sped\" of Probe", "speed"}},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"speed": "fast"}}]}]})",
         {"/objects/0/components/0/settings/speed", "expected a number", "\"fast\""}},
        {"integer out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"count": 1e12}}]}]})",
         {"/settings/count", "expected an integer"}},
        {"unknown enum name",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"kinds": ["Bat", "Cat"]}}]}]})",
         {"/settings/kinds/1", "Cat", "Snake"}},
        {"wrong vector length",
         R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         {"/objects/0/transform/position", "a list of 3 numbers"}},
        {"fixed list of the wrong length",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"pair": ["A"]}}]}]})",
         {"/settings/pair", "a list of 2 entries, each a path to an object"}},
        {"missing object",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"target": "A/Nope"}}]}]})",
         {"/settings/target", "no object at the path \"A/Nope\""}},
        {"object without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"buddy": "B"}}]},
                         {"name": "B", "components": [{"type": "Marker"}]}]})",
         {"/settings/buddy", "\"B\" has no Probe"}},
        {"missing asset",
         R"({"include": ["data.json"], "objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"data": "medium"}}]}]})",
         {"/settings/data", "no data asset with the id \"medium\""}},
        {"asset of another type",
         R"({"assets": {"o": {"type": "OtherData"}}, "objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"data": "o"}}]}]})",
         {"/settings/data", "is a OtherData, expected the id of a TestData"}},
        {"missing template",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"spawn": "Gem"}}]}]})",
         {"/settings/spawn", "no template with the id \"Gem\""}},
        {"unknown asset type",
         R"({"assets": {"x": {"type": "Nope"}}, "objects": []})",
         {"/assets/x/type", "unknown data-asset type"}},
        {"duplicate asset id",
         R"({"include": ["data.json", "dup.json"], "objects": []})",
         {"/assets/fast", "already loaded"},
         "dup.json"},
        {"asset pointing into the scene",
         R"({"assets": {"x": {"type": "TestData", "settings": {"next": 3}}}, "objects": []})",
         {"/assets/x/settings/next", "expected the id of a TestData or null"}},
        {"unknown bound method",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {
              "onDone": [{"target": "A", "component": "Probe", "method": "Pong"}]}}]}]})",
         {"/settings/onDone/0/method", "\"Pong\" is not a bindable method of Probe", "Ping"}},
        {"bound argument of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {
              "onDone": [{"target": "A", "component": "Probe", "method": "Add", "argument": "two"}]}}]}]})",
         {"/settings/onDone/0/method", "expected an integer"}},
        {"bound method whose parameters do not fit",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {
              "onDone": [{"target": "A", "component": "Probe", "method": "Add"}]}}]}]})",
         {"/settings/onDone/0/method", "do not match"}},
        {"binding to a missing object",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {
              "onDone": [{"target": "Z", "component": "Probe", "method": "Ping"}]}}]}]})",
         {"/settings/onDone/0/target", "no object at the path \"Z\""}},
        {"template reference to a component it lacks",
         R"({"templates": {"T": {"children": [{"name": "Inner"}], "components": [{"type": "Probe", "settings": {"buddy": "T/Inner"}}]}},
             "objects": []})",
         {"/templates/T/components/0/settings/buddy", "\"T/Inner\" has no Probe"}},
    };
    Scene& scene = engine.GetScene();
    // The only root throughout the loop; the count after each failure relies on it.
    scene.CreateObject("Running");
    engine.Step();
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        const auto file = folder.Write("bad.json", bad.scene);
        const LoadResult result = loader.LoadScene(file);
        EXPECT_FALSE(result.ok);
        // With the colon included, the match at position 0 proves that the message opens with the
        // full path of the culprit.
        const std::string culprit = (folder.Path() / bad.culprit).string() + ": ";
        EXPECT_EQ(result.error.find(culprit), 0u) << result.error;
        for (const char* part : bad.expected)
            EXPECT_NE(result.error.find(part), std::string::npos) << result.error;
        // Gives a scene switch left over from the failed load the chance to happen before the
        // roots are counted.
        engine.Step();
        // Stops the test here, since objects left behind by one case would spoil the count in
        // those that follow.
        ASSERT_EQ(scene.Roots().size(), 1u) << "nothing half-built is left behind";
        EXPECT_NE(scene.Find("Running"), nullptr);
    }
    // TakeFailure reports loads that nobody waits for; a synchronous failure has already been
    // returned and must not turn up there again.
    EXPECT_FALSE(loader.TakeFailure()) << "synchronous loads answer their caller directly";
}

TEST_F(SceneFileTest, FileTemplatesCopyTheirTreeAndKeepOutsideReferences) {
    folder.Write("data.json", kData);
    // Inside a template, a path that begins with the template's own name means the copy being
    // made. "Pen" is not part of the tree, so it stands for an object of the scene, which this
    // file leaves to whoever includes it.
    folder.Write("creature.json", R"({
      "include": ["data.json"],
      "templates": {
        "Creature": {
          "children": [ { "name": "Body", "children": [ { "name": "Head", "components": [ { "type": "Counter" } ] } ] } ],
          "components": [ { "type": "Probe", "settings": {
              "target": "Creature/Body/Head", "others": ["Creature", "Pen"], "data": "slow",
              "onHit": [ { "target": "Creature/Body/Head", "component": "Counter", "method": "Add" } ],
              "onDone": [ { "target": "Pen", "component": "Counter", "method": "Add", "argument": 10 } ] } } ]
        }
      }
    })");
    // The pen starts at 0 and not at the default count of 7, so the sum further down comes from
    // the events alone.
    ASSERT_TRUE(loader.LoadScene(folder.Write("scene.json", R"({
      "include": ["creature.json"],
      "objects": [ { "name": "Pen", "components": [ { "type": "Counter", "settings": { "count": 0 } } ] } ]
    })")));
    engine.Step();
    const Template* creature = loader.Assets().FindTemplate("Creature");
    ASSERT_NE(creature, nullptr);
    Scene& scene = engine.GetScene();
    // The first copy gets a position and the identity rotation, as glm's quaternion takes w first;
    // the second copy uses the defaults.
    SceneObject& first = scene.Instantiate(*creature, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    SceneObject& second = scene.Instantiate(*creature);
    Probe& a = *first.GetComponent<Probe>();
    Probe& b = *second.GetComponent<Probe>();
    EXPECT_EQ(first.Name(), "Creature");
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(5, 0, 0));
    // Both copies have the same name, so a path from the scene's root could not tell them apart.
    // The head is searched from the copy's own transform instead.
    EXPECT_EQ(a.target.Get(), first.GetTransform().Find("Body/Head")
                                  ? &first.GetTransform().Find("Body/Head")->Owner()
                                  : nullptr);
    EXPECT_EQ(b.target.Get(), &second.GetTransform().Find("Body/Head")->Owner());
    // Two copies sharing one head would mean that the reference still pointed to a common
    // original.
    EXPECT_NE(a.target.Get(), b.target.Get());
    EXPECT_TRUE(a.targetAtAwake);
    EXPECT_EQ(a.others[0].Get(), &first);
    // The outside reference is not copied: both creatures hold the same pen.
    EXPECT_EQ(a.others[1].Get(), scene.Find("Pen"));
    EXPECT_EQ(b.others[1].Get(), scene.Find("Pen"));
    EXPECT_EQ(a.data, loader.Assets().Get<TestData>("slow"));

    // Bindings go to the copy's own head, or to the one pen outside.
    a.onHit.Invoke(3);
    // The binding has no argument of its own, so the 3 given to Invoke is passed on: 7 + 3 = 10.
    // The other copy's counter stays at 7, which shows that the event reached one head only.
    EXPECT_EQ(a.target->GetComponent<Counter>()->count, 10);
    EXPECT_EQ(b.target->GetComponent<Counter>()->count, 7);
    a.onDone.Invoke();
    b.onDone.Invoke();
    // Each copy's event adds the 10 fixed in the file to the one pen: 0 + 10 + 10 = 20.
    EXPECT_EQ(scene.Find("Pen")->GetComponent<Counter>()->count, 20);

    // A destroyed target is skipped, not called.
    scene.Destroy(*scene.Find("Pen"));
    // The step lets the destruction take effect before the event fires. There is nothing left to
    // compare afterwards; the test passes if the call returns.
    engine.Step();
    a.onDone.Invoke();
}

TEST_F(SceneFileTest, BindsEventsToComponentMethods) {
    // Covers the three ways an argument can reach a method: Ping takes none, Add gets the 5
    // written in the file, and the Add under onHit gets the value the event is invoked with. UI
    // comes after Button, so the bindings also point forward.
    ASSERT_TRUE(loader.LoadScene(folder.Write("scene.json", R"({"objects": [
      { "name": "Button", "components": [ { "type": "Probe", "settings": {
          "onDone": [ { "target": "UI", "component": "Probe", "method": "Ping" },
                      { "target": "UI", "component": "Counter", "method": "Add", "argument": 5 } ],
          "onHit": [ { "target": "UI", "component": "Counter", "method": "Add" } ] } } ] },
      { "name": "UI", "components": [ { "type": "Probe" } ] } ]})")));
    engine.Step();
    Probe& button = ProbeAt("Button");
    Probe& ui = ProbeAt("UI");
    button.onDone.Invoke();
    button.onHit.Invoke(100);
    // Ping is bound only to onDone, so onHit must not raise this count.
    EXPECT_EQ(ui.pings, 1);
    EXPECT_EQ(ui.count, 7 + 5 + 100) << "a Probe is a Counter, so Counter's methods bind on it";
}

TEST_F(SceneFileTest, AssetAndTemplateFilesLoadOnTheirOwn) {
    // Includes data.json, which is written only afterwards; the order does not matter, since
    // nothing is read before LoadAssets.
    folder.Write(
        "more.json",
        R"({"include": ["data.json"], "assets": {"extra": {"type": "TestData", "settings": {"next": "slow"}}}})");
    folder.Write("data.json", kData);
    ASSERT_TRUE(loader.LoadAssets(folder.Path() / "more.json"));
    // "slow" and "fast" from the included file plus "extra". No step is needed, because assets do
    // not wait for a scene switch.
    EXPECT_EQ(loader.Assets().AssetCount(), 3u);
    EXPECT_EQ(loader.Assets().Get<TestData>("extra")->next, loader.Assets().Get<TestData>("slow"));
    // Including a file already loaded reads nothing twice.
    ASSERT_TRUE(loader.LoadAssets(folder.Write("again.json", R"({"include": ["data.json"]})")));
    // Still three, and no complaint about ids already loaded: that error is for a different file
    // that defines the same id.
    EXPECT_EQ(loader.Assets().AssetCount(), 3u);
    // Includes that go round in a circle are an error (SceneFileLimitsTest).
}

TEST_F(SceneFileTest, AsynchronousLoadsBuildAcrossFramesAndSwitchWhenReady) {
    std::string objects;
    // Every object points to N0, so the ones built in later slices refer back to an object from
    // the first.
    for (int i = 0; i < 50; ++i) {
        objects += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) +
                   R"(", "components": [{"type": "Probe", "settings": {"target": "N0"}}]})";
    }
    const auto file = folder.Write("big.json", "{\"objects\": [" + objects + "]}");
    engine.GetScene().CreateObject("Loading");
    // Far fewer than the 50 objects, so the load cannot finish in one frame.
    loader.SetSliceSize(10);
    const auto load = loader.LoadSceneAsync(file);
    std::vector<float> progress;
    int frames = 0;
    // The frame limit turns a load that never finishes into a failed test instead of an endless
    // loop.
    while (!load->IsDone() && !load->Failed() && frames < 10000) {
        engine.Step();
        ++frames;
        progress.push_back(load->Progress());
        // Until the load is done the old scene stays whole, and objects already built must not be
        // found in it.
        if (!load->IsDone()) {
            EXPECT_NE(engine.GetScene().Find("Loading"), nullptr);
            EXPECT_EQ(engine.GetScene().Find("N0"), nullptr);
        }
    }
    ASSERT_TRUE(load->IsDone()) << load->Error();
    EXPECT_GE(frames, 10) << "built in slices of ten objects";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The last entry belongs to the frame of the switch, so the one before it shows the load
    // finished but still waiting.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f) << "stalls at 0.9 until the switch";
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(engine.GetScene().Find("Loading"), nullptr);
    // No further step is made: once the load says it is done, the new scene is in place and its
    // references are wired.
    EXPECT_EQ(ProbeAt("N49").target.Get(), engine.GetScene().Find("N0"));
    EXPECT_TRUE(ProbeAt("N49").targetAtAwake);
    // The 50 loaded roots and nothing else, so "Loading" went with the old scene.
    EXPECT_EQ(engine.GetScene().Roots().size(), 50u);
}

TEST_F(SceneFileTest, AFailedAsynchronousLoadIsReportedAndKeepsTheScene) {
    engine.GetScene().CreateObject("Loading");
    // The name is a number where a string belongs. The call itself still returns a load to poll,
    // and the error appears on that while the engine steps.
    const auto load = loader.LoadSceneAsync(folder.Write("bad.json", R"({"objects": [{"name": 3}]})"));
    for (int i = 0; i < 1000 && !load->Failed(); ++i)
        engine.Step();
    ASSERT_TRUE(load->Failed());
    // Hands over the message with the place in the file, so a failure can be noticed without
    // holding on to the load.
    const auto failure = loader.TakeFailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("/objects/0/name"), std::string::npos) << *failure;
    EXPECT_NE(engine.GetScene().Find("Loading"), nullptr);
    // Asks for a scene by number where none is set up under 7; this must fail at once, without a
    // step.
    EXPECT_TRUE(loader.LoadSceneAsync(7)->Failed());
}

}  // namespace
