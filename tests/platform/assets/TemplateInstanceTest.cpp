/*
 * Loads scenes whose objects are instances of JSON templates and checks the objects built, the
 * errors of bad files and the JSON written back. The fixture writes three templates to a temporary
 * data folder, and Load puts a test's objects into scenes/scene.json beside them, so scene entries
 * reach a template through "../templates/". Tests that load a scene call engine.Step() before they
 * look objects up by path. What counts throughout is which file a path was written in, since that
 * decides where its first name is looked for.
 */
#include <gtest/gtest.h>

#include "platform/assets/SceneLoader.h"
#include "platform/assets/SceneWriter.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/platform/assets/AssetTestTypes.h"

using namespace platform;
using namespace assets_test;

namespace {

// A crate whose probe points at its own lid, and a pay spot whose probe points at a tile's land.
const char* kCrate = R"({"root": {"name": "Crate", "layer": "UI",
  "components": [{"type": "Probe", "settings": {"count": 2, "label": "crate", "target": "Crate/Lid", "speed": 4}}],
  "children": [
    {"name": "Lid", "transform": {"position": [0, 1, 0]}, "components": [{"type": "Counter", "settings": {"count": 1}}]},
    {"name": "Side", "children": [{"name": "Handle"}]}]}})";

// The pay spot gives no target of its own; the tile's override adds it. Its Cost has a Counter
// without settings, so the 5 checked later comes from the tile too.
const char* kPaySpot = R"({"root": {"name": "PaySpot",
  "components": [{"type": "Probe", "settings": {"label": "pay", "count": 250}}],
  "children": [{"name": "Cost", "components": [{"type": "Counter"}]}]}})";

// "pay_spot.json" has no folder part because it lies next to tile.json. Two kinds of path meet in
// the overrides: "object" is relative to the instance's root ("Cost"), and leaving it out means
// the root itself, while references such as "Tile/Land" start with the name of the root of the
// file that holds them.
const char* kTile = R"({"root": {"name": "Tile", "children": [
  {"name": "Land", "components": [{"type": "Counter", "settings": {"count": 9}}]},
  {"template": "pay_spot.json", "transform": {"position": [4, 0, 0]}, "overrides": [
    {"component": "Probe", "settings": {"target": "Tile/Land", "buddy": "Tile/PaySpot"}},
    {"object": "Cost", "component": "Counter", "settings": {"count": 5}}]}]}})";

class TemplateInstanceTest : public ::testing::Test {
protected:
    // Gtest builds a new fixture for each test, so the templates are written again every time and
    // files that one test adds are not there for the next.
    void SetUp() override {
        RegisterTestTypes();
        folder.Write("templates/crate.json", kCrate);
        folder.Write("templates/pay_spot.json", kPaySpot);
        folder.Write("templates/tile.json", kTile);
    }
    // Takes the text of a JSON array and wraps it as the scene's "objects", so the first entry is
    // reported as /objects/0. A second call in a test writes the same scene file again.
    LoadResult Load(const std::string& objects) {
        return loader.LoadScene(folder.Write("scenes/scene.json", R"({"objects": )" + objects + "}"));
    }

    // The path must name an object that exists, because the result is a reference. The check is
    // EXPECT_NE since gtest's ASSERT macros work only in functions that return void.
    SceneObject& At(std::string_view path) {
        SceneObject* object = engine.GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Declared first, so it is destroyed last and outlives the engine and the folder.
    QuietLog quiet;
    Engine engine;
    // Taken from the engine, so it has to stay below it: members are initialised in the order of
    // their declaration.
    SceneLoader& loader = SceneLoader::Of(engine);
    TempDataFolder folder;
};

// One crate as it is and one with five overrides, whose order matters: Lid is changed, then
// removed, and only then is a new Lid with count 8 added. The entries in "others" start at the
// scene's root names, unlike "object", which starts inside the instance.
const char* kCrates = R"([
  {"template": "../templates/crate.json"},
  {"name": "Big", "template": "../templates/crate.json", "transform": {"position": [5, 0, 0]}, "overrides": [
    {"component": "Probe", "settings": {"count": 3, "others": ["Big/Side/Handle", "Crate"]}},
    {"object": "Lid", "active": false, "transform": {"scale": [2, 2, 2]}, "component": "Counter", "enabled": false},
    {"object": "Side/Handle", "addComponents": [{"type": "Marker"}], "addChildren": [
       {"name": "Knob", "components": [{"type": "Counter", "settings": {"count": 4}}]}]},
    {"removeChildren": ["Lid"]},
    {"addChildren": [{"name": "Lid", "components": [{"type": "Counter", "settings": {"count": 8}}]}]}]}])";

TEST_F(TemplateInstanceTest, OverridesSetSettingsByPathAddComponentsAndChildrenAndRemoveChildren) {
    const LoadResult loaded = Load(kCrates);
    ASSERT_TRUE(loaded) << loaded.error;
    engine.Step();

    // The plain instance is the template as written; its reference points into itself.
    SceneObject& crate = At("Crate");
    const Probe& plain = *crate.GetComponent<Probe>();
    // The template names the layer "UI"; the object reports it as number 5.
    EXPECT_EQ(crate.Layer(), 5);
    EXPECT_EQ(plain.count, 2);
    EXPECT_EQ(plain.label, "crate");
    EXPECT_EQ(plain.target.Get(), &At("Crate/Lid"));
    EXPECT_EQ(At("Crate/Lid").GetComponent<Counter>()->count, 1);

    // The overridden one keeps the template's other settings and its own references.
    SceneObject& big = At("Big");
    const Probe& probe = *big.GetComponent<Probe>();
    EXPECT_EQ(big.GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.label, "crate");
    EXPECT_EQ(probe.speed, 4.0f);
    ASSERT_EQ(probe.others.size(), 2u);
    EXPECT_EQ(probe.others[0].Get(), &At("Big/Side/Handle")) << "a scene file's paths are the scene's";
    // An override may point out of its own instance. "Crate" is the neighbour, which has no name
    // in the scene and so goes by its template root's name.
    EXPECT_EQ(probe.others[1].Get(), &crate);
    EXPECT_NE(At("Big/Side/Handle").GetComponent<Marker>(), nullptr);
    EXPECT_EQ(At("Big/Side/Handle/Knob").GetComponent<Counter>()->count, 4);

    // The template's lid is gone with what its override set; the added lid took its name.
    ASSERT_EQ(big.GetTransform().ChildCount(), 2);
    SceneObject& lid = At("Big/Lid");
    EXPECT_TRUE(lid.ActiveSelf());
    EXPECT_EQ(lid.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(lid.GetComponent<Counter>()->count, 8);
    // The template wrote this as "Crate/Lid". Under the instance's new name that means Big/Lid,
    // and it is looked up after the overrides have run, so it finds the added lid and not the
    // removed one.
    EXPECT_EQ(probe.target.Get(), &lid) << "paths name objects of the instance as built";
}

// Three files stack up here: the scene holds two tiles, and each tile holds a pay spot. Inner
// files apply first. The pay spot's count in Tile_B starts as 250, is left alone by tile.json and
// ends as 400 from the scene.
TEST_F(TemplateInstanceTest, InstancesNestAndEachFileOverridesInItsOwnPaths) {
    const LoadResult loaded = Load(R"([
      {"name": "Tile_A", "template": "../templates/tile.json"},
      {"name": "Tile_B", "template": "../templates/tile.json", "transform": {"position": [10, 0, 0]}, "overrides": [
        {"object": "PaySpot", "component": "Probe", "settings": {"count": 400, "buddy": null}},
        {"object": "PaySpot/Cost", "name": "Price"}]}])");
    ASSERT_TRUE(loaded) << loaded.error;
    engine.Step();

    const Probe& a = *At("Tile_A/PaySpot").GetComponent<Probe>();
    const Probe& b = *At("Tile_B/PaySpot").GetComponent<Probe>();
    EXPECT_EQ(At("Tile_A/PaySpot").GetTransform().LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(a.count, 250);
    EXPECT_EQ(a.label, "pay");
    EXPECT_EQ(a.target.Get(), &At("Tile_A/Land")) << "the tile's override points into the tile";
    // The tile wrote "Tile/PaySpot", which is the object this Probe sits on, so the reference
    // leads back to itself.
    EXPECT_EQ(a.buddy.Get(), &a);
    EXPECT_EQ(At("Tile_A/PaySpot/Cost").GetComponent<Counter>()->count, 5);

    EXPECT_EQ(b.count, 400) << "the scene's override comes last";
    EXPECT_EQ(b.target.Get(), &At("Tile_B/Land"));
    // A null in an outer override clears a reference that an inner file has set; leaving the key
    // out would keep it, as with the target above.
    EXPECT_EQ(b.buddy.Get(), nullptr);
    // The tile's override still found this object as Cost and gave it 5. The scene's rename came
    // after that, so the count stays and only the path changes.
    EXPECT_EQ(At("Tile_B/PaySpot/Price").GetComponent<Counter>()->count, 5);
}

// The entry "Coin" is itself an instance of the crate with one override, and it is instantiated
// from code, with no scene file involved.
TEST_F(TemplateInstanceTest, AFilesTemplateCanBeAnInstanceAndEachCopyPointsIntoItself) {
    const auto data =
        folder.Write("data/things.json", R"({"templates": {"Coin": {"template": "../templates/crate.json",
        "overrides": [{"component": "Probe", "settings": {"count": 6}}]}}})");
    ASSERT_TRUE(loader.LoadAssets(data));
    const Template* coin = loader.Assets().FindTemplate("Coin");
    ASSERT_NE(coin, nullptr);
    SceneObject& first = engine.GetScene().Instantiate(*coin);
    SceneObject& second = engine.GetScene().Instantiate(*coin);
    EXPECT_EQ(first.Name(), "Coin") << "named by the template's id";
    EXPECT_EQ(first.GetComponent<Probe>()->count, 6);
    // Child 0 is the crate's Lid. Going through each copy's own transform keeps the two apart,
    // which a path could not do for objects of the same name.
    EXPECT_EQ(first.GetComponent<Probe>()->target.Get(), &first.GetTransform().GetChild(0).Owner());
    EXPECT_EQ(second.GetComponent<Probe>()->target.Get(), &second.GetTransform().GetChild(0).Owner());
}

TEST_F(TemplateInstanceTest, ABadInstanceNamesTheInstanceTheTemplateAndThePlace) {
    // A template that contains itself must end in an error, or building it would never finish.
    folder.Write("templates/loop.json",
                 R"({"root": {"name": "Loop", "children": [{"template": "loop.json"}]}})");
    folder.Write("templates/broken.json", R"({"root": {"name": "Broken", "components": [
        {"type": "Probe", "settings": {"target": "Broken/Nowhere"}}]}})");
    // One entry for the scene's object array, with pieces of text that must all occur in the
    // error. The pieces are searched one by one and leave out what stands between them, such as
    // the start of a file's path.
    struct Bad {
        const char* instance;
        std::vector<std::string> expected;
    };
    // Places are counted from zero: "Top" is the second name to remove, so it is reported at
    // removeChildren/1. A fault in an override is placed in the scene file, while a fault inside a
    // template is placed in the template, with the instance that uses it in brackets.
    const std::vector<Bad> cases = {
        {R"({"name": "Big", "template": "../templates/crate.json", "overrides": [{"object": "Side/Knob", "active": false}]})",
         {"scenes/scene.json: /objects/0/overrides/0/object [instance \"Big\" of ",
          "no object at the path \"Side/Knob\" in the template ", "templates/crate.json"}},
        {R"({"name": "Big", "template": "../templates/crate.json", "overrides": [{"object": "Side", "component": "Probe", "settings": {}}]})",
         {"/objects/0/overrides/0/component [instance \"Big\"", "the object \"Side\" has no Probe"}},
        {R"({"name": "Big", "template": "../templates/crate.json", "overrides": [{"component": "Probe", "settings": {"colour": 1}}]})",
         {"/objects/0/overrides/0/settings/colour [instance \"Big\"", "unknown setting \"colour\" of Probe"}},
        {R"({"name": "Big", "template": "../templates/crate.json", "overrides": [{"removeChildren": ["Lid", "Top"]}]})",
         {"/objects/0/overrides/0/removeChildren/1 [instance \"Big\"", "no object at the path \"Top\""}},
        {R"({"name": "Big", "template": "../templates/crate.json", "overrides": [{"settings": {"count": 1}}]})",
         {"/objects/0/overrides/0 [instance \"Big\"", "need the \"component\""}},
        {R"({"template": "../templates/missing.json"})",
         {"templates/missing.json [template of the instance at ",
          "scenes/scene.json: /objects/0]: cannot open the file"}},
        {R"({"name": "Outer", "template": "../templates/loop.json"})",
         {"templates/loop.json: /root/children/0/template [instance \"Outer\" at ",
          "holds an instance of itself"}},
        {R"({"name": "Bad", "template": "../templates/broken.json"})",
         {"templates/broken.json: /root/components/0/settings/target [instance \"Bad\" at ",
          "scenes/scene.json: /objects/0]", "no object at the path \"Broken/Nowhere\""}},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.instance);
        const LoadResult loaded = Load(std::string("[") + bad.instance + "]");
        // A case that loads has no error worth searching, so the test ends there.
        ASSERT_FALSE(loaded.ok);
        for (const std::string& part : bad.expected)
            EXPECT_NE(loaded.error.find(part), std::string::npos) << loaded.error;
    }
    // A step runs first, as after a good load, so that an object from a wrongly accepted file
    // would be there to find. Five of the cases use the name Big.
    engine.Step();
    EXPECT_EQ(engine.GetScene().Find("Big"), nullptr) << "a bad file changes nothing";
}

// Write gives back the instance's scene entry and not its whole tree. Values that the entry
// already sets are read from the live object; a change to a value that only the template sets is
// dropped. So count 11 is kept and the label "changed" is lost.
TEST_F(TemplateInstanceTest, WritingAnInstanceBackKeepsOnlyItsOverrides) {
    const Json crates = Json::parse(kCrates);
    const Json& big = crates[1];
    ASSERT_TRUE(Load(crates.dump()));
    engine.Step();
    // A value an override sets changes in play, and so does one the template sets.
    Probe& probe = *At("Big").GetComponent<Probe>();
    probe.count = 11;
    probe.label = "changed";
    At("Big").GetTransform().SetLocalPosition({6, 0, 0});

    Json expected = big;
    expected["transform"]["position"] = Json::array({6.0, 0.0, 0.0});
    expected["overrides"][0]["settings"]["count"] = 11;
    const Json written = loader.Instances().Write(At("Big"));
    // The whole entry is compared, so even the override on the removed Lid, which no live object
    // shows any more, must come back unchanged.
    EXPECT_EQ(written, expected);

    // The written form builds the same object again.
    ASSERT_TRUE(Load(Json::array({crates[0], written}).dump()));
    engine.Step();
    EXPECT_EQ(At("Big").GetComponent<Probe>()->count, 11);
    EXPECT_EQ(At("Big").GetComponent<Probe>()->label, "crate");
    // Both loads hold two instances, so a count of 4 would mean that the first two were still
    // remembered.
    EXPECT_EQ(loader.Instances().Count(), 2u) << "the previous scene's instances are forgotten";
    EXPECT_TRUE(loader.Instances().Write(At("Big/Lid")).is_null()) << "an added child is no instance";

    // Written as a whole, a tree keeps its plain objects in full and its instances as their overrides.
    const Json yard = Json::parse(R"({"name": "Yard", "layer": 5, "transform": {"position": [1.5, 0, 0]},
        "components": [{"type": "Counter", "settings": {"count": 3}}],
        "children": [{"template": "../templates/crate.json"}]})");
    ASSERT_TRUE(Load(Json::array({yard}).dump()));
    engine.Step();
    // The comparison is exact. That works because 1.5 and the whole numbers here pass through a
    // float unchanged; a position such as 0.1 would come back slightly different.
    EXPECT_EQ(WriteSceneObject(At("Yard"), loader.Instances()), yard);
}

}  // namespace
