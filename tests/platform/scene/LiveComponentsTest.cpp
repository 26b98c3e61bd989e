/*
 * Checks the list that each scene keeps of its components of a listed type. The helper copies that
 * list into a vector, so the tests can compare pointers and their order in one go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/LiveComponents.h"

using namespace platform;

namespace {

struct Beacon : Component, Listed<Beacon> {};
struct BrightBeacon : Beacon {};

std::vector<Beacon*> BeaconsOf(const Scene& scene) {
    std::vector<Beacon*> out;
    for (Beacon* beacon : scene.Live().Of<Beacon>())
        out.push_back(beacon);
    return out;
}

}  // namespace

TEST(LiveComponents, EachSceneListsItsOwnUntilTheyAreDestroyed) {
    Engine first;
    Engine second;
    Beacon& a = first.GetScene().CreateObject("A").AddComponent<Beacon>();
    Beacon& b = second.GetScene().CreateObject("B").AddComponent<Beacon>();
    SceneObject& inactive = first.GetScene().CreateObject("C");
    // Switched off before the component is added, so being listed cannot depend on ever having
    // been active.
    inactive.SetActive(false);
    Beacon& c = inactive.AddComponent<BrightBeacon>();  // a subclass is listed as its listed base

    EXPECT_EQ(BeaconsOf(first.GetScene()), (std::vector<Beacon*>{&a, &c}));
    EXPECT_EQ(BeaconsOf(second.GetScene()), std::vector<Beacon*>{&b});

    first.GetScene().Destroy(a.GetSceneObject());
    // Destroy only marks the object, and the step carries it out and takes the beacon off the
    // list.
    first.Step();
    EXPECT_EQ(BeaconsOf(first.GetScene()), std::vector<Beacon*>{&c});
}
