/*
 * Checks the scene object helpers: destroying children, finding a component by path and switching
 * an object's active flag. The helpers accept different kinds of argument, so the tests pass
 * objects, transforms and components in turn. Destruction is completed by stepping the engine,
 * which is why object counts are read both before and after a step.
 */
#include "foundation/ObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using platform::Engine;
using platform::SceneObject;
using platform::Transform;

namespace {

struct Marker : platform::Component {};

}  // namespace

TEST(ObjectExtensions, DestroyChildrenDetachesEachChildForTheCallbackThenDestroysIt) {
    Engine engine;
    SceneObject& parent = engine.GetScene().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& child = engine.GetScene().CreateObject(name, &parent.GetTransform());
        child.GetTransform().SetLocalPosition({1, 0, 0});
    }
    std::vector<std::string> seen;
    // The parent stands at x = 10, so a child's world x is 11 while attached. Keeping the world
    // placement on detaching would show 11 in the callback, where 1 is expected.
    ObjectExtensions::DestroyChildren(parent, [&](Transform& child) {
        EXPECT_EQ(child.Parent(), nullptr);
        EXPECT_EQ(child.Position(), glm::vec3(1, 0, 0));  // local placement kept, not the world one
        seen.push_back(child.Owner().Name());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_EQ(engine.GetScene().ObjectCount(), 4u);  // destruction waits for the end of the frame
    engine.Step();
    EXPECT_EQ(engine.GetScene().ObjectCount(), 1u);

    engine.GetScene().CreateObject("D", &parent.GetTransform());
    // The form that takes a transform and no callback.
    ObjectExtensions::DestroyChildren(parent.GetTransform());
    engine.Step();
    EXPECT_EQ(engine.GetScene().ObjectCount(), 1u);
}

// A path names one child per segment, starting below the root. A missing segment or a last object
// without the component gives null, not an error.
TEST(ObjectExtensions, FindObjectFollowsTheSlashPathFromAnyKindOfRoot) {
    Engine engine;
    SceneObject& root = engine.GetScene().CreateObject("Root");
    Marker& rootMarker = root.AddComponent<Marker>();
    SceneObject& body = engine.GetScene().CreateObject("Body", &root.GetTransform());
    SceneObject& head = engine.GetScene().CreateObject("Head", &body.GetTransform());
    // Inactive before the searches run, so the successful ones also show that inactive objects are
    // found.
    head.SetActive(false);
    Marker& headMarker = head.AddComponent<Marker>();

    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root, "Body/Head"), &headMarker);
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root.GetTransform(), "Body/Head", true), &headMarker);
    // Given a component, the search starts from the object that owns it.
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(rootMarker, "Body/Head"), &headMarker);
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root, "Head"), nullptr);  // not a direct child
    // The extra argument does not turn the path into a deep search: Head is still two levels down.
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root, "Head", true), nullptr);
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root, "Body"), nullptr);  // no Marker there
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root, "Body/Tail"), nullptr);
}

TEST(ObjectExtensions, ToggleActiveReportsWhetherItChangedTheOwnFlag) {
    Engine engine;
    SceneObject& parent = engine.GetScene().CreateObject("Parent");
    SceneObject& child = engine.GetScene().CreateObject("Child", &parent.GetTransform());
    Marker& marker = child.AddComponent<Marker>();

    // A new object is already active, so asking for that changes nothing and the answer is false.
    EXPECT_FALSE(ObjectExtensions::ToggleActive(child, true));
    // A component stands for the object that owns it.
    EXPECT_TRUE(ObjectExtensions::ToggleActive(marker, false));
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_FALSE(ObjectExtensions::ToggleActive(child, false));
    // Only the object's own flag counts, not whether its parents are active.
    parent.SetActive(false);
    // The own flag was switched off above, so this is a change even though the inactive parent
    // keeps the child inactive in the hierarchy.
    EXPECT_TRUE(ObjectExtensions::ToggleActive(child, true));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}
