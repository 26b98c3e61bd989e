#include <gtest/gtest.h>

#include <cmath>

#include "creatures/CreatureCaptureController.h"
#include "creatures/FieldOfView.h"
#include "platform/mesh/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "support/creatures/CreatureStage.h"

using namespace creaturetest;

namespace {

// The values are set in a callback handed to the stage. With a delay of 0.1 s, the waits of 0.15 s
// and more in these tests are long enough for a new scan.
FieldOfView& AddSight(CreatureStage& stage, float angle = 90, float resolution = 0.5f) {
    return stage.AddSight([&](FieldOfView& sight) {
        sight.viewRadius = 6;
        sight.viewAngle = angle;
        sight.meshResolution = resolution;
        sight.delay = 0.1f;
    });
}

void AddWall(CreatureStage& stage, glm::vec3 centre, glm::vec3 size) {
    SceneObject& wall = stage.engine.GetScene().CreateObject("Wall");
    wall.GetTransform().SetPosition(centre);
    wall.AddComponent<BoxCollider>().SetSize(size);
}

// Degrees count from +z towards +x, so AtAngle(90, 4) is (4, 0, 0) and AtAngle(-45, 4) is about
// (-2.83, 0, 2.83).
glm::vec3 AtAngle(float degrees, float distance) {
    return {distance * std::sin(glm::radians(degrees)), 0, distance * std::cos(glm::radians(degrees))};
}

}  // namespace

TEST(Sight, SeesCreaturesStrictlyInsideTheConeUnhiddenAndCatchableAtTheHuntingLevel) {
    CreatureStage stage;
    FieldOfView& sight = AddSight(stage);
    // The sight object stands 0.1 above the creatures' origins; place them at its height so the
    // angle test is the plain horizontal one.
    std::vector<std::pair<CreatureStateController*, glm::vec3>> placed;
    // Remembers the spot beside the creature, because its agent may move it during the first
    // frames and the loop below has to restore it.
    auto place = [&](const char* id, glm::vec3 at) -> CreatureStateController& {
        CreatureStateController& creature = stage.Spawn(id, at);
        placed.emplace_back(&creature, at);
        return creature;
    };
    auto& ahead = place("beetle", AtAngle(0, 4));
    // One degree inside the half angle of 45, to pair with the creature exactly on the edge.
    auto& inside = place("elephant", AtAngle(44, 4));
    auto& edge = place("beetle", AtAngle(-45, 4));
    auto& behindWall = place("beetle", AtAngle(-20, 4));
    // Well inside the cone and the radius, so only the hunting level can keep it off the list.
    auto& tooHigh = place("bat", AtAngle(20, 3));
    // Dead ahead but 7 away, beyond the view radius of 6.
    auto& farAway = place("beetle", AtAngle(0, 7));
    // Halfway along the line to the creature at -20 degrees. The box ends near x = -0.38, so it
    // leaves the view straight ahead open.
    AddWall(stage, AtAngle(-20, 2) + glm::vec3(0, 0.5f, 0), {0.6f, 2, 0.6f});
    // Held where they were put, once their agents have come on.
    stage.Frames(2);
    for (auto [creature, at] : placed) {
        // An enabled agent could walk the creature away from the angle under test.
        creature->GetComponent<NavAgent>()->SetEnabled(false);
        creature->GetTransform().SetPosition({at.x, 0.1f, at.z});
    }
    stage.Seconds(0.25);

    auto listed = [&](const CreatureStateController& creature) {
        return CreatureManager::IsInRange(creature);
    };
    EXPECT_TRUE(listed(ahead));
    EXPECT_TRUE(listed(inside));
    EXPECT_FALSE(listed(edge)) << "exactly half the view angle off is outside";
    EXPECT_FALSE(listed(behindWall));
    EXPECT_FALSE(listed(tooHigh)) << "a bat needs hunting level 2";
    EXPECT_FALSE(listed(farAway));
    EXPECT_EQ(sight.VisibleTargets().size(), 2u);

    stage.hunting->SetLevel(2);
    stage.Seconds(0.15);
    EXPECT_TRUE(listed(tooHigh));
    // Caught creatures are no longer targets.
    stage.manager->CaptureCreature(ahead);
    stage.Seconds(0.15);
    EXPECT_FALSE(listed(ahead));
}

TEST(Sight, ANinetyDegreeConeAtHalfARayPerDegreeCastsFortySixRaysAndStopsAtWalls) {
    CreatureStage stage;
    FieldOfView& sight = AddSight(stage, 90, 0.5f);
    stage.Frames(2);
    sight.DrawFieldOfView();
    // 90 degrees at half a ray per degree gives 45 steps, and both ends of the arc get a ray.
    EXPECT_EQ(sight.LastRayCount(), 46);
    // 46 points and the centre: a fan of 45 triangles.
    EXPECT_EQ(sight.viewMesh->TriangleCount(), 45);
    EXPECT_EQ(sight.viewMesh->Name(), "View Mesh");

    // A wall across the left half: edges are refined, and no point of the fan lies beyond the wall.
    AddWall(stage, {-2, 0.5f, 3}, {4, 2, 0.4f});
    stage.Frames(2);
    sight.DrawFieldOfView();
    // The rays above 46 are the extra ones cast to narrow down where the wall ends.
    EXPECT_GT(sight.LastRayCount(), 46);
    for (const glm::vec3& vertex : sight.viewMesh->Vertices()) {
        // The mesh is in the sight's local space, while the wall is placed in world space.
        const glm::vec3 world = sight.GetTransform().TransformPoint(vertex);
        // The wall covers x from -4 to 0 with its near face at z = 2.8. Staying left of -0.3 keeps
        // clear of its end at x = 0, and 2.85 allows 0.05 of slack. The leftmost ray, at -45
        // degrees, meets the face at x = -2.8, so it is blocked as well.
        if (world.x < -0.3f) {
            EXPECT_LT(world.z, 2.85f);
        }
    }
}

TEST(Sight, TheConeIsDrawnOnlyWhileATargetIsSeenAndTheGroupHasRoom) {
    CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) { s.capacity = 1; }));
    FieldOfView& sight = AddSight(stage);
    stage.Frames(2);
    EXPECT_EQ(sight.viewMesh->TriangleCount(), 0);
    auto& beetle = stage.Spawn("beetle", {0, 0, 4});
    stage.Frames(2);
    beetle.GetComponent<NavAgent>()->SetEnabled(false);
    beetle.GetTransform().SetPosition({0, 0, 4});
    stage.Seconds(0.2);
    EXPECT_GT(sight.viewMesh->TriangleCount(), 0);
    EXPECT_FALSE(stage.hud->maxShown);

    // Full: the warning shows and the cone stays as it was.
    auto& other = stage.Spawn("elephant", {5, 0, -5});
    stage.Frames(2);
    // The elephant stands behind the sight and fills the single place, while the beetle stays in
    // view as the target that there is no room for.
    stage.manager->CaptureCreature(other);
    stage.Frames(1);
    EXPECT_TRUE(stage.hud->maxShown);
}

// The cone shows faintly outdoors while the group has room, brightly while it hunts, and not at all
// indoors or with a full group with nothing in sight. The faint look never collides.
TEST(Sight, TheConeIsFaintOutdoorsWithRoomBrightWhileHuntingAndOtherwiseHidden) {
    using Look = FieldOfView::Look;
    const struct {
        const char* when;
        bool inLab;
        bool full;
        bool preyAhead;
        Look look;
    } cases[] = {
        {"outdoors, nothing in sight", false, false, false, Look::Faint},
        {"in the lab", true, false, false, Look::Hidden},
        {"the group full", false, true, false, Look::Hidden},
        {"a beetle ahead", false, false, true, Look::Hunting},
        {"a beetle ahead, from the lab's door", true, false, true, Look::Hunting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) { s.capacity = 1; }));
        FieldOfView& sight = AddSight(stage);
        if (c.full)
            stage.manager->CaptureCreature(stage.Spawn("elephant", {8, 0, -8}));
        if (c.preyAhead) {
            auto& beetle = stage.Spawn("beetle", {0, 0, 4});
            stage.Frames(2);
            beetle.GetComponent<NavAgent>()->SetEnabled(false);
            beetle.GetTransform().SetPosition({0, 0.1f, 4});
        }
        // The player stands at the origin.
        if (c.inLab)
            stage.game->labXPosition = 1;
        stage.Seconds(0.3);
        EXPECT_EQ(sight.CurrentLook(), c.look);
        EXPECT_EQ(sight.viewMesh->TriangleCount() > 0, c.look == Look::Hunting)
            << "only the hunting cone is the collider's shape";
    }
}

TEST(Sight, TheScanStartsAgainWhenTheSightShowsAfterRiding) {
    CreatureStage stage;
    FieldOfView& sight = AddSight(stage);
    auto& beetle = stage.Spawn("beetle", {0, 0, 4});
    stage.Frames(2);
    beetle.GetComponent<NavAgent>()->SetEnabled(false);
    beetle.GetTransform().SetPosition({0, 0.1f, 4});
    // The beetle is in plain view, so only the inactive sight object keeps it unlisted. The second
    // half shows that activating the object is enough to get scanning going again.
    sight.GetSceneObject().SetActive(false);
    stage.Seconds(0.3);
    EXPECT_FALSE(CreatureManager::IsInRange(beetle));
    sight.GetSceneObject().SetActive(true);
    stage.Seconds(0.3);
    EXPECT_TRUE(CreatureManager::IsInRange(beetle));
}

TEST(Sight, ACrowdOfCollidersInRangeHidesNoCreature) {
    CreatureStage stage;
    FieldOfView& sight = AddSight(stage);
    // Many more capture-layer volumes than a scan first has room for, all in range and registered
    // before the creature, so an answer cut short at the buffer's end would leave the creature out.
    const int creatureLayer = Layers::NameToLayer("Creature");
    for (int i = 0; i < 600; ++i) {
        SceneObject& decoy = stage.engine.GetScene().CreateObject("Decoy");
        decoy.SetLayer(creatureLayer);
        decoy.GetTransform().SetPosition(AtAngle(static_cast<float>(i % 60) - 30, 2 + 0.005f * i));
        auto& volume = decoy.AddComponent<SphereCollider>();
        volume.SetRadius(0.2f);
        volume.SetIsTrigger(true);
    }
    auto& beetle = stage.Spawn("beetle", {0, 0, 4});
    stage.Frames(2);
    beetle.GetComponent<NavAgent>()->SetEnabled(false);
    beetle.GetTransform().SetPosition({0, 0.1f, 4});
    stage.Seconds(0.25);
    EXPECT_TRUE(CreatureManager::IsInRange(beetle));
    ASSERT_EQ(sight.VisibleTargets().size(), 1u);
    EXPECT_EQ(sight.VisibleTargets()[0].Get(), &beetle.GetSceneObject());
}
