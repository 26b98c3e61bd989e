/*
 * Checks that a digest of the engine's state moves with a change to the world and stays put when
 * it is merely read, and that a digest added as an engine service can write its results to a file.
 * The first test builds two equal worlds per case, takes the digest of one before and after a
 * change, and uses the other as the control. The second lets game time run, then reads the written
 * file back line by line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/Extensions.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "report/StateDigest.h"
#include "support/TempDataFolder.h"

namespace {

// A small world: a root with a child, and the game's generator in use.
struct World {
    // Must stay ahead of root and child: members are built in the order they are declared, and
    // both references come from this engine.
    platform::Engine engine;
    platform::SceneObject& root = engine.GetScene().CreateObject("Creatures");
    platform::SceneObject& child = engine.GetScene().CreateObject("Bat", &root.GetTransform());

    World() { child.GetTransform().SetLocalPosition({1.0f, 0.0f, 2.0f}); }
};

}  // namespace

TEST(StateDigest, AnyChangeOfPlacementActivityOrRandomDrawsShowsAndReadingChangesNothing) {
    const struct {
        const char* change;
        std::function<void(World&)> make;
    } cases[] = {
        {"a child moves a hair",
         [](World& w) {
             w.child.GetTransform().SetLocalPosition({1.0f, 0.0f, 2.0001f});
         }},
        {"a child turns",
         [](World& w) {
             w.child.GetTransform().SetLocalEulerAngles({0.0f, 1.0f, 0.0f});
         }},
        {"a child is switched off", [](World& w) { w.child.SetActive(false); }},
        {"an object is added", [](World& w) { w.engine.GetScene().CreateObject("Coin"); }},
        {"the game's generator draws", [](World&) { IdleFramework::Extensions::rng()(); }},
        {"the engine's generator draws", [](World& w) { w.engine.Random()(); }},
    };
    for (const auto& c : cases) {
        // Fresh worlds for each case, so a moved or added object cannot carry over. The game's
        // generator is reached without a World, so the reference digest is taken inside the loop,
        // once both worlds stand.
        World same;
        World changed;
        const uint64_t before = app::StateDigest::Of(changed.engine);
        EXPECT_EQ(app::StateDigest::Of(changed.engine), before) << "reading twice, before " << c.change;
        EXPECT_EQ(app::StateDigest::Of(same.engine), before) << "an equal world, before " << c.change;
        c.make(changed);
        EXPECT_NE(app::StateDigest::Of(changed.engine), before) << c.change;
    }
}

TEST(StateDigest, WritesOneNumberedFingerprintPerGameMinute) {
    World world;
    app::StateDigest& digest = world.engine.AddService<app::StateDigest>(world.engine);
    // Two and a half minutes: fingerprints are due at 60 s and 120 s, and the last half minute
    // adds none, hence exactly two lines.
    world.engine.RunFor(150.0);
    const TempDataFolder folder;
    const std::filesystem::path file = folder.Path() / "digest.csv";
    std::string error;
    ASSERT_TRUE(digest.Write(file.string(), error)) << error;
    std::ifstream in(file);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, third)) << third;
    EXPECT_EQ(first.substr(0, 2), "1,");
    // Two characters for the number and comma, then sixteen, the width of a 64-bit value in
    // hexadecimal.
    EXPECT_EQ(first.size(), 2u + 16u);
    EXPECT_EQ(second.substr(0, 2), "2,");
    // On Linux this device can be opened but refuses written data for lack of space, so the
    // failure has to be noticed on writing, not on opening.
    EXPECT_FALSE(digest.Write("/dev/full", error));
    EXPECT_EQ(error, "could not write /dev/full");
}
