/*
 * Checks how a singleton component is found, created, kept and dropped. Instance takes one already
 * in the scene or else creates a persistent object for it, while Existing only looks. Once an
 * instance has been destroyed, Instance answers null for the rest of that engine's run, and a new
 * engine starts afresh. Several tests depend on this, so the order of lookups and destructions in
 * them matters.
 */
#include "foundation/Singleton.h"

#include <gtest/gtest.h>

#include <string_view>

using platform::Engine;
using platform::SceneObject;

namespace singletontest {

struct Manager : Singleton<Manager> {
    bool awoken = false;
    void Awake() override {
        // The override replaces the base's Awake, so without this call the singleton's own
        // start-up work would be skipped.
        Singleton::Awake();
        awoken = true;
    }
};

// Supplies its own TypeName, which replaces the name derived from the C++ type in the created
// object's name.
struct Named : Singleton<Named> {
    static std::string_view TypeName() { return "Custom.Named"; }
};

}  // namespace singletontest

using singletontest::Manager;
using singletontest::Named;

TEST(Singleton, CreatesANamedPersistentInstanceWhenTheSceneHasNone) {
    Engine engine;
    Manager* manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetSceneObject().Name(), "(singleton) singletontest.Manager");
    EXPECT_TRUE(manager->awoken);
    EXPECT_TRUE(manager->GetSceneObject().IsPersistent());
    EXPECT_EQ(Manager::Instance(), manager);
    ASSERT_NE(Named::Instance(), nullptr);
    EXPECT_EQ(Named::Instance()->GetSceneObject().Name(), "(singleton) Custom.Named");
}

TEST(Singleton, FindsAnInactiveComponentAndCreatesNothing) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("Managers");
    object.SetActive(false);
    Manager& placed = object.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &placed);
    // One object means the inactive one was found; a count of 2 would mean that a second had been
    // created beside it.
    EXPECT_EQ(engine.GetScene().ObjectCount(), 1u);
}

TEST(Singleton, ExistingFindsAndKeepsTheSceneOneButNeverCreatesOne) {
    Engine engine;
    EXPECT_EQ(Manager::Existing(), nullptr);
    // Checked before anything is placed, since a lookup that creates would leave an object behind
    // here.
    EXPECT_EQ(engine.GetScene().ObjectCount(), 0u);
    SceneObject& object = engine.GetScene().CreateObject("Managers");
    object.SetActive(false);
    Manager& placed = object.AddComponent<Manager>();
    EXPECT_EQ(Manager::Existing(), &placed);
    EXPECT_EQ(Manager::Instance(), &placed);
    EXPECT_EQ(engine.GetScene().ObjectCount(), 1u);
}

TEST(Singleton, KeepsTheFirstOfTwoAndDestroysTheOtherComponentOnly) {
    Engine engine;
    Manager& first = engine.GetScene().CreateObject("First").AddComponent<Manager>();
    SceneObject& secondObject = engine.GetScene().CreateObject("Second");
    secondObject.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    // The surplus component is gone only after a step, and its object stays, as it may carry other
    // components.
    engine.Step();
    EXPECT_EQ(secondObject.GetComponent<Manager>(), nullptr);
    EXPECT_EQ(engine.GetScene().Find("Second"), &secondObject);
    // Destroying the surplus one counts as a T destroyed: from now on there is no instance.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Singleton, StateIsPerTypeAndPerRun) {
    {
        Engine engine;
        ASSERT_NE(Named::Instance(), nullptr);
        // Instance creates the manager here just so that it can be destroyed. The null that
        // follows shows it is not created anew, while Named, a separate type, keeps its own.
        engine.GetScene().Destroy(*Manager::Instance());
        engine.Step();
        EXPECT_EQ(Manager::Instance(), nullptr);
        EXPECT_NE(Named::Instance(), nullptr);
    }
    // Shutting the last engine down destroyed both; a new run starts clean.
    Engine next;
    EXPECT_NE(Manager::Instance(), nullptr);
    EXPECT_NE(Named::Instance(), nullptr);
}

TEST(Singleton, SurvivesSceneLoadsUnlessNotPersistent) {
    Engine engine;
    Manager* kept = Manager::Instance();
    Named* dropped = nullptr;
    {
        platform::Scene::BuildScope build(engine.GetScene());
        dropped = &engine.GetScene().CreateObject("Local").AddComponent<Named>();
        // Cleared while the object is still being built, so it counts as part of the loaded scene
        // and goes with it.
        dropped->persistent = false;
    }
    engine.GetScene().DestroyLoadedObjects();
    engine.Step();
    EXPECT_EQ(Manager::Instance(), kept);
    EXPECT_EQ(engine.GetScene().Find("Local"), nullptr);
    // Null, not a fresh instance: a scene unload that destroys the instance counts like any other
    // destruction.
    EXPECT_EQ(Named::Instance(), nullptr);
}
