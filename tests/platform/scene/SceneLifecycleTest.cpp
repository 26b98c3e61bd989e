/*
 * Checks when the scene calls component callbacks, when destruction takes effect and what searches
 * find. Recorder components append "label:callback" to one shared list, which the tests compare
 * with an exact sequence after engine.Step has run a frame. AddComponent on an active object runs
 * Awake and OnEnable at once, while Start, Update and LateUpdate wait for a frame. Destroy only
 * marks its target, so tests step once more before they expect a reference to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Shared by the whole file and kept from one test to the next, so the fixture clears it in SetUp.
std::vector<std::string> events;

struct Recorder : Component {
    std::string label = "a";
    // Off by default because frames and fixed steps do not match one to one, and extra lines would
    // upset the exact sequences.
    bool recordFixedSteps = false;
    void Record(const char* what) { events.push_back(label + ":" + what); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override {
        if (recordFixedSteps)
            Record("FixedUpdate");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationQuit() override { Record("Quit"); }
};

struct Spawner : Component {
    void Update() override {
        if (spawned)
            return;
        spawned = true;
        // Holds back Awake until the scope ends. Without it AddComponent would run Awake and
        // OnEnable before the label is set, and they would be recorded as "a" instead of "b".
        Scene::BuildScope build(GetScene());
        GetScene().CreateObject("Spawned").AddComponent<Recorder>().label = "b";
    }
    bool spawned = false;
};

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this one is taken
    // from the engine.
    Scene& scene = engine.GetScene();
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(SceneLifecycle, FirstFrameRunsAwakeEnableStartUpdateLateUpdateInOrder) {
    scene.CreateObject("A").AddComponent<Recorder>();
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable"}));
    engine.Step();
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycle, PhysicsStepsFollowTheFixedClock) {
    scene.CreateObject("A").AddComponent<Recorder>().recordFixedSteps = true;
    engine.Step();  // Start runs before the first FixedUpdate can reach the component.
    events.clear();
    for (int i = 0; i < 60; ++i)
        engine.Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:FixedUpdate"), 50);
    // The clock's total covers the first frame too and is still 50, so that frame ran no fixed
    // step. The 60 frames after it make one second at 50 steps per second.
    EXPECT_EQ(engine.GetClock().FixedStepCount(), 50u);
}

TEST_F(SceneLifecycle, DeactivationFollowsTheHierarchy) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>();
    engine.Step();
    events.clear();

    parent.SetActive(false);
    // Deactivating the parent leaves the child's own flag set, so the child comes back with the
    // parent without a call of its own.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    engine.Step();
    parent.SetActive(true);
    engine.Step();
    // The frame spent inactive adds no Update, and coming back repeats OnEnable but neither Awake
    // nor Start.
    EXPECT_EQ(events, (Events{"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycle, AwakeWaitsUntilTheObjectIsFirstActive) {
    SceneObject& object = scene.CreateObject("Sleeper");
    object.SetActive(false);
    // Added to an inactive object, the component gets no callback at all, not even Awake, until
    // the object is activated.
    object.AddComponent<Recorder>();
    engine.Step();
    EXPECT_TRUE(events.empty());
    object.SetActive(true);
    engine.Step();
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    auto& recorder = scene.CreateObject("A").AddComponent<Recorder>();
    recorder.SetEnabled(false);
    engine.Step();
    // SetEnabled(false) calls OnDisable at once, before Start has ever run, and the frame then
    // adds nothing.
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    recorder.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(events.back(), "a:LateUpdate");
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:Start"), 1);
}

TEST_F(SceneLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    Ref<Recorder> recorder = child.AddComponent<Recorder>();
    Ref<SceneObject> parentRef = parent;
    engine.Step();
    events.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(recorder);  // Still there until the frame ends.
    engine.Step();
    // The child goes with its parent, but both take part in the rest of the frame: Update and
    // LateUpdate still run before OnDisable and OnDestroy.
    EXPECT_EQ(events, (Events{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(scene.Find("Parent"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, DestroyingSomeSiblingsKeepsTheOthersInOrder) {
    SceneObject& parent = scene.CreateObject("Parent");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(&scene.CreateObject("Child_" + std::to_string(i), &parent.GetTransform()));
    SceneObject& doomedRoot = scene.CreateObject("Doomed");
    SceneObject& lastRoot = scene.CreateObject("Last");
    // One lone child and two neighbours are removed, which would expose a removal that skips or
    // reorders entries. Children 0, 2 and 5 remain.
    for (int i : {1, 3, 4})
        scene.Destroy(*children[i]);
    scene.Destroy(doomedRoot);
    engine.Step();
    const std::vector<Transform*> expected = {&children[0]->GetTransform(), &children[2]->GetTransform(),
                                              &children[5]->GetTransform()};
    EXPECT_EQ(parent.GetTransform().Children(), expected);
    EXPECT_EQ(scene.Roots(), (std::vector<Transform*>{&parent.GetTransform(), &lastRoot.GetTransform()}));
    // The parent, three children and the last root make five.
    EXPECT_EQ(scene.ObjectCount(), 5u);
}

TEST_F(SceneLifecycle, DestroyAfterADelayUsesGameTime) {
    Ref<SceneObject> object = scene.CreateObject("Temporary");
    scene.Destroy(*object, 0.5f);
    // Half a second is 30 frames here. Checking after 29 and 31 leaves the frame at the limit
    // itself open, where rounding could decide.
    engine.StepFrames(29);
    EXPECT_TRUE(object);
    engine.StepFrames(2);
    EXPECT_FALSE(object);
}

TEST_F(SceneLifecycle, DestroyingOneComponentLeavesItsObject) {
    SceneObject& object = scene.CreateObject("A");
    Ref<Recorder> recorder = object.AddComponent<Recorder>();
    engine.Step();
    scene.Destroy(*recorder);
    // Lookups skip a component marked for destruction at once, without waiting for the end of the
    // frame.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    engine.Step();
    EXPECT_FALSE(recorder);
    EXPECT_EQ(scene.Find("A"), &object);
}

TEST_F(SceneLifecycle, ComponentsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
    scene.CreateObject("Spawner").AddComponent<Spawner>();
    engine.Step();
    // The new component is awake and enabled in the frame that made it, but gets neither Start nor
    // LateUpdate there. The next frame runs Start ahead of its first Update.
    EXPECT_EQ(events, (Events{"b:Awake", "b:OnEnable"}));
    engine.Step();
    EXPECT_EQ(events, (Events{"b:Awake", "b:OnEnable", "b:Start", "b:Update", "b:LateUpdate"}));
}

TEST_F(SceneLifecycle, TemplatesWireTheTreeBeforeAwake) {
    // The builder sets each label after AddComponent, so the expected "root" and "head" names in
    // Awake prove that Instantiate holds the callbacks until the builder is done.
    Template creature("Creature", [](SceneObject& root) {
        root.AddComponent<Recorder>().label = "root";
        SceneObject& head = root.GetScene().CreateObject("Head", &root.GetTransform());
        head.AddComponent<Recorder>().label = "head";
    });
    SceneObject& first = scene.Instantiate(creature, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    SceneObject& second = scene.Instantiate(creature);
    // Each component gets Awake and OnEnable as a pair, parent before child, and the first tree is
    // finished before the second begins.
    EXPECT_EQ(events, (Events{"root:Awake", "root:OnEnable", "head:Awake", "head:OnEnable", "root:Awake",
                              "root:OnEnable", "head:Awake", "head:OnEnable"}));
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1, 2, 3));
    // The builder runs for each instance, so the two trees share no objects.
    EXPECT_NE(first.GetTransform().Find("Head"), second.GetTransform().Find("Head"));
    EXPECT_EQ(first.GetComponentInChildren<Recorder>(), first.GetComponent<Recorder>());
}

TEST_F(SceneLifecycle, PersistentObjectsSurviveASceneLoad) {
    SceneObject& manager = scene.CreateObject("Manager");
    scene.CreateObject("Child", &manager.GetTransform());
    scene.CreateObject("Level");
    // Only the root is marked; its child survives with it.
    scene.DontDestroyOnLoad(manager);
    scene.DestroyLoadedObjects();
    engine.Step();
    EXPECT_NE(scene.Find("Manager/Child"), nullptr);
    EXPECT_EQ(scene.Find("Level"), nullptr);
}

TEST_F(SceneLifecycle, QuitNotifiesThenDestroysEverything) {
    scene.CreateObject("A").AddComponent<Recorder>();
    engine.Step();
    events.clear();
    engine.Quit();
    // Quit needs no further frame: the notice, the disabling and the destruction are all done when
    // it returns.
    EXPECT_EQ(events, (Events{"a:Quit", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneLifecycle, FindsComponentsOnChildrenParentsAndSceneWide) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& middle = scene.CreateObject("Middle", &root.GetTransform());
    SceneObject& leaf = scene.CreateObject("Leaf", &middle.GetTransform());
    auto& deep = leaf.AddComponent<Recorder>();
    auto& top = root.AddComponent<Recorder>();
    // This also makes the leaf inactive in the hierarchy, so its recorder is found only by
    // searches that include inactive objects.
    middle.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &top);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true), &deep);
    // The search upwards starts at the object itself, so the leaf's own recorder comes before the
    // one on the root.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(true), &deep);
    std::vector<Recorder*> found;
    scene.FindObjectsOfType(found);
    EXPECT_EQ(found, (std::vector<Recorder*>{&top}));
    found.clear();
    scene.FindObjectsOfType(found, true);
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(SceneLifecycle, AddsAComponentOfTheSameConcreteType) {
    SceneObject& object = scene.CreateObject("A");
    // Held as a plain Component, so the copy's type has to come from the object at run time and
    // not from the static type.
    Component& original = object.AddComponent<Recorder>();
    Component& copy = original.AddComponentOfSameType(object);
    EXPECT_NE(dynamic_cast<Recorder*>(&copy), nullptr);
    EXPECT_NE(&copy, &original);
}

namespace {

// Not a Component itself, so a search for it has to look at what each component also derives from.
// Its virtual destructor makes it polymorphic, which the casts from Tagged back to Component need.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
// The interface after another base, so the cast has to move the pointer.
struct Marker : Component, Tagged {};
struct OtherMarker : Component, Tagged {};
struct Plain : Component {};

struct LateOnly : Component {
    void LateUpdate() override { events.push_back("late"); }
};
// The override is private here, so code outside the class cannot name it, but a virtual call
// through Component still reaches it.
class PrivateUpdate : public Component {
    void Update() override { events.push_back("private update"); }
};

}  // namespace

// Searches by a base type pass only the concrete types that match; what they find must still be every
// live match in creation order, across types, after types leave the scene and come back.
TEST_F(SceneLifecycle, SearchesByTypeFindEveryMatchInCreationOrderAcrossTypes) {
    // The type arrives wrapped in a type_identity value, so the lambda can deduce which component
    // to add without creating one first.
    auto add = [&](auto kind, int tag) -> Tagged& {
        auto& made =
            scene.CreateObject("T" + std::to_string(tag)).AddComponent<typename decltype(kind)::type>();
        made.tag = tag;
        return made;
    };
    auto tags = [&](bool includeInactive) {
        std::vector<Tagged*> found;
        scene.FindObjectsOfType(found, includeInactive);
        std::vector<int> out;
        for (const Tagged* tagged : found)
            out.push_back(tagged->tag);
        return out;
    };
    // The two types alternate, so results gathered type by type would read 1, 3, 2, 4 instead of
    // 1, 2, 3, 4.
    add(std::type_identity<Marker>{}, 1);
    scene.CreateObject("Plain").AddComponent<Plain>();
    Tagged& second = add(std::type_identity<OtherMarker>{}, 2);
    add(std::type_identity<Marker>{}, 3);
    Tagged& fourth = add(std::type_identity<OtherMarker>{}, 4);
    EXPECT_EQ(tags(false), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(scene.FindObjectOfType<Tagged>()->tag, 1);
    EXPECT_EQ(scene.FindObjectOfType<OtherMarker>()->tag, 2);

    // The two are taken out in different ways: the fourth is only inactive and can still be found
    // on request, while the second is marked for destruction and stays hidden even then.
    dynamic_cast<Component&>(fourth).GetSceneObject().SetActive(false);
    scene.Destroy(dynamic_cast<Component&>(second));
    EXPECT_EQ(tags(false), (std::vector<int>{1, 3})) << "marked for destruction counts as gone at once";
    EXPECT_EQ(tags(true), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(scene.FindObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<OtherMarker>(true)->tag, 4);

    scene.Destroy(dynamic_cast<Component&>(fourth).GetSceneObject());
    engine.Step();
    EXPECT_EQ(scene.FindObjectOfType<OtherMarker>(true), nullptr) << "the type's last one is gone";
    // The type has no live component left at this point. Adding one must make it searchable again,
    // listed last as the newest.
    add(std::type_identity<OtherMarker>{}, 5);
    EXPECT_EQ(tags(false), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(scene.FindObjectOfType<Plain>()->GetSceneObject().Name(), "Plain");
}

// The scene calls only the frame callbacks a type overrides; one it cannot see is called all the same.
TEST_F(SceneLifecycle, FrameCallbacksReachTheTypesThatOverrideThem) {
    scene.CreateObject("Late").AddComponent<LateOnly>();
    scene.CreateObject("Private").AddComponent<PrivateUpdate>();
    scene.CreateObject("A").AddComponent<Recorder>();
    engine.Step();
    // Order within a phase follows creation, so "private update" precedes "a:Update" and "late"
    // precedes "a:LateUpdate". The phases run across all objects: every Update here comes before
    // the first LateUpdate.
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "a:Start", "private update", "a:Update", "late",
                              "a:LateUpdate"}));
}
