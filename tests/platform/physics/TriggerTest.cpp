/*
 * Checks the enter, stay and exit events that trigger colliders deliver while physics steps run. A
 * test places colliders with the fixture's helpers, attaches listeners to some of them, advances
 * with StepPhysics and compares the strings from TakeLog with an exact, order-sensitive sequence.
 * TakeLog also empties the log, so a comparison covers just the steps since the previous call.
 * Where only one side of a pair listens, only that side's lines appear.
 */
#include <functional>

#include "support/platform/physics/PhysicsFixture.h"

namespace physics_test {

using Log = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerReportsEnterStayExitToBothObjectsOncePerStep) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("Ball", {5, 0, 0}, 0.5f);
    Listen(zone);
    Listen(ball);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{});

    ball.GetTransform().SetPosition({0.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(TakeLog(), (Log{"Zone enter Ball", "Ball enter Zone"}));
    // The step that reported the enter gave no stay. Two more steps give four lines, grouped by
    // step: zone and ball for the first, then both again for the second.
    StepPhysics(2);
    EXPECT_EQ(TakeLog(), (Log{"Zone stay Ball", "Ball stay Zone", "Zone stay Ball", "Ball stay Zone"}));

    ball.GetTransform().SetPosition({5, 0, 0});
    StepPhysics();
    EXPECT_EQ(TakeLog(), (Log{"Zone exit Ball", "Ball exit Zone"}));
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{});
}

// The creation order B, A, C differs from the order by name (A, B, C) and by x (A, C, B), so
// neither of those sorts could pass. C is a trigger itself, which shows that two triggers report
// each other as well.
TEST_F(PhysicsTest, TriggerPairsGoOutInRegistrationOrder) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 2, 2}, true);
    Listen(zone);
    Sphere("B", {1, 0, 0}, 0.5f);
    Sphere("A", {-1, 0, 0}, 0.5f);
    Box("C", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    StepPhysics();
    EXPECT_EQ(TakeLog(), (Log{"Zone enter B", "Zone enter A", "Zone enter C"}));
}

TEST_F(PhysicsTest, CollisionMatrixDecidesWhetherTriggersReport) {
    Layers::SetLayerName(8, "Tile");
    Layers::SetLayerName(9, "Captured");
    EXPECT_EQ(Layers::NameToLayer("Captured"), 9);
    EXPECT_EQ(Layers::LayerToName(8), "Tile");
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    // An unknown name adds no bit to the mask instead of turning its -1 into a shift. The result
    // is 32 | 256 = 288.
    EXPECT_EQ(Layers::GetMask("UI", "Tile", "Nowhere"), (1 << 5) | (1 << 8));

    Layers::SetCollision(8, 9, false);
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    zone.GetSceneObject().SetLayer(8);
    ball.GetSceneObject().SetLayer(9);
    Listen(zone);
    StepPhysics(2);
    EXPECT_EQ(TakeLog(), Log{});

    // The layers are given in the opposite order to the earlier call, so this passes only if the
    // matrix is symmetric. The ball has been inside all along, yet its first report is an enter,
    // because the ignored pair never counted as a contact.
    Layers::SetCollision(9, 8, true);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{"Zone enter Ball"});

    // Moving the ball onto a layer the zone ignores ends the contact.
    Layers::SetCollision(8, 10, false);
    // The ball stays where it is, so the exit comes from the layer change alone, at the next step.
    ball.GetSceneObject().SetLayer(10);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{"Zone exit Ball"});
}

TEST_F(PhysicsTest, LeavingByDisableDeactivateOrDestroySendsOneExit) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Collider& zone, Collider& ball)> leave;
        Log expected;  // right after the action and the end of its frame
    };
    // Destroying the ball takes its listener away too, so only the zone is told. In the other
    // cases both listeners survive, and even one on a disabled or deactivated object hears the
    // exit.
    const Case cases[] = {
        {"disable ball",
         [](Scene&, Collider&, Collider& ball) { ball.SetEnabled(false); },
         {"Zone exit Ball", "Ball exit Zone"}},
        {"deactivate ball",
         [](Scene&, Collider&, Collider& ball) { ball.GetSceneObject().SetActive(false); },
         {"Zone exit Ball", "Ball exit Zone"}},
        {"destroy ball",
         [](Scene& scene, Collider&, Collider& ball) { scene.Destroy(ball.GetSceneObject()); },
         {"Zone exit Ball"}},
        {"disable zone",
         [](Scene&, Collider& zone, Collider&) { zone.SetEnabled(false); },
         {"Zone exit Ball", "Ball exit Zone"}},
    };
    // All cases share one engine and scene, so each round has to remove its own objects before the
    // next one builds a new pair.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
        Listen(zone);
        Listen(ball);
        StepPhysics();
        TakeLog();
        // Taken before the action because the plain reference dangles once the ball is destroyed;
        // this one then tests false, and the cleanup below relies on that.
        const Ref<SceneObject> ballObject(ball.GetSceneObject());
        c.leave(engine.GetScene(), zone, ball);
        engine.Step();  // the destruction happens at the end of the frame
        Log afterLeave = TakeLog();
        // A physics step may fall inside that frame, so stay lines are dropped and only the exits
        // are compared.
        std::erase_if(afterLeave,
                      [](const std::string& line) { return line.find("stay") != std::string::npos; });
        EXPECT_EQ(afterLeave, c.expected);
        StepPhysics(2);
        EXPECT_EQ(TakeLog(), Log{});
        engine.GetScene().Destroy(zone.GetSceneObject());
        if (ballObject)
            engine.GetScene().Destroy(*ballObject);
        // Destruction waits for the end of the frame, so this step is needed to empty the scene.
        // The log is then cleared of whatever the cleanup reported.
        engine.Step();
        TakeLog();
    }
}

TEST_F(PhysicsTest, ReenablingInsideEntersAgain) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Listen(zone);
    StepPhysics();
    // Both switches happen between two steps, so a check of the state at step time alone would see
    // no change. The exit must still be sent, and the next step enters afresh.
    ball.SetEnabled(false);
    ball.SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(TakeLog(), (Log{"Zone enter Ball", "Zone exit Ball", "Zone enter Ball"}));
}

// Pairs where no component of either object listens are not tracked; a listener that arrives later,
// on either side, hears the contact from its enter on, and one that goes takes the pair with it.
TEST_F(PhysicsTest, AListenerArrivingOnAnUnheardPairHearsItsEnter) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    StepPhysics(2);
    // The pair has overlapped for two steps by now, but the new listener still gets an enter first
    // and a stay only on the second step.
    TriggerLog& ballListener = Listen(ball);
    StepPhysics(2);
    EXPECT_EQ(TakeLog(), (Log{"Ball enter Zone", "Ball stay Zone"}));

    // The two steps without a listener drop the pair again, which is why the zone's listener later
    // starts with an enter and not a stay.
    engine.GetScene().Destroy(ballListener);
    StepPhysics(2);
    Listen(zone);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{"Zone enter Ball"});
}

// A callback that switches the other collider off mid-delivery must not leave anyone with a
// half-told story: whoever heard the enter hears the exit.
TEST_F(PhysicsTest, DisablingFromInsideATriggerCallbackKeepsEventsPaired) {
    struct Disabler : TriggerLog {
        void OnTriggerEnter(Collider& other) override {
            // Logging before the switch-off keeps the enter line ahead of the exit that disabling
            // causes.
            TriggerLog::OnTriggerEnter(other);
            other.SetEnabled(false);
        }
    };
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    zone.GetSceneObject().AddComponent<Disabler>().log = &log;
    Listen(ball);
    StepPhysics(2);
    // The zone is told first, and its callback disables the ball before the ball's own enter goes
    // out. The ball heard no enter, so it gets no exit either.
    EXPECT_EQ(TakeLog(), (Log{"Zone enter Ball", "Zone exit Ball"}));
}

TEST_F(PhysicsTest, MeshTriggerFollowsAMeshRebuiltEveryFrame) {
    // A flat fan like the sight cone, lying in the object's XZ plane and pointing along +Z.
    auto mesh = std::make_shared<Mesh>("View Mesh");
    // Rebuilds the same Mesh object in place. The collider is given the mesh only once, so it has
    // to notice the changed contents by itself.
    auto setReach = [&](float reach) {
        mesh->Clear();
        mesh->SetVertices({{0, 0, 0}, {-1, 0, reach}, {1, 0, reach}});
        mesh->SetTriangles({0, 1, 2});
    };
    setReach(1.0f);
    auto& cone = Object("Sight", {0, 0, 0}).AddComponent<MeshCollider>();
    cone.SetSharedMesh(mesh);
    cone.SetIsTrigger(true);
    Listen(cone);
    Sphere("Creature", {0, 0, 3}, 0.5f);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{});

    // The creature sits at z = 3 on the fan's centre line. A reach of 4 passes through it, while 1
    // and 0.5 end short of it.
    setReach(4.0f);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{"Sight enter Creature"});
    setReach(0.5f);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{"Sight exit Creature"});
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, AMoverLeavesAVolumeThatSomethingStillRestsIn) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 2, 4}, true);
    Box("Crate", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    SphereCollider& ball = Sphere("Ball", {5, 0, 0}, 0.5f);
    Listen(zone);
    StepPhysics();
    EXPECT_EQ(TakeLog(), Log{"Zone enter Crate"});

    ball.GetTransform().SetPosition({1, 0, 0});
    StepPhysics();
    ball.GetTransform().SetPosition({5, 0, 0});
    StepPhysics();
    // Two steps are logged together: the crate stays in both, while the ball enters in the first
    // and exits in the second. The resting crate must not hide the ball's departure.
    EXPECT_EQ(TakeLog(), (Log{"Zone stay Crate", "Zone enter Ball", "Zone stay Crate", "Zone exit Ball"}));
}

}  // namespace physics_test
