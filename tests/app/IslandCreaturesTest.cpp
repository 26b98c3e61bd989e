#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "creatures/CreatureData.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "creatures/FieldOfView.h"
#include "persistence/SaveImplementation.h"
#include "platform/mesh/Mesh.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "report/RunFigures.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

// A launch chasing creatures and watching the catch.
struct CatchLaunch : islandtest::IslandLaunch {
    using islandtest::IslandLaunch::IslandLaunch;

    // The nearest wild creature the starting hunting level can catch.
    CreatureStateController* NearestPrey() {
        return NearestWild([](const IdleFramework::CreatureData& data) { return data.CatchingLevel() <= 1; });
    }

    // Chases the prey as a player would; close up it lets go, so the character stands facing it.
    void SteerTowards(const CreatureStateController& prey) {
        IslandLaunch::SteerTowards(prey.GetTransform().Position(), 1.8f);
    }

    nlohmann::ordered_json Report() {
        const app::RunFigures figures = app::RunFigures::Read(Scene());
        return {{"caught_total", figures.caughtTotal}, {"creatures_following", figures.followers}};
    }

    // Runs past the next periodic save check until the save is written.
    void LetTheSaveLand() {
        auto* save = Scene().FindObjectOfType<IdleFramework::SaveImplementation>();
        ASSERT_NE(save, nullptr);
        // Noted before running on, so that an earlier save isn't mistaken for the new one.
        const auto written = save->SavesWritten();
        engine.RunFor(IdleFramework::SaveImplementation::kSaveCheckSeconds + 0.1);
        // The write may finish after the frame that began it, so this gives it real time, about 2
        // seconds of sleep at most, and steps the engine to let the count move.
        for (int i = 0; i < 2000 && save->SavesWritten() == written; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step();
        }
    }
};

// A wild elephant put where it is wanted and held there: its agent off, so nothing walks it away.
CreatureStateController& PlaceElephant(islandtest::IslandLaunch& game, glm::vec3 at) {
    const IdleFramework::CreatureData* elephant = nullptr;
    for (const auto& wild : game.Creatures().WildCreatures()) {
        if (wild && wild->CreatureData()->ID() == "elephant")
            elephant = wild->CreatureData();
    }
    EXPECT_NE(elephant, nullptr);
    platform::SceneObject& body =
        game.Scene().Instantiate(*elephant->CreatureTemplate(), at, glm::quat(1, 0, 0, 0));
    game.engine.StepFrames(2);
    body.GetComponent<platform::NavAgent>()->SetEnabled(false);
    body.GetTransform().SetPosition(at);
    return *body.GetComponent<CreatureStateController>();
}

}  // namespace

// The lab's walls hide what is behind them, from inside and from outside, and the hunting cone's shape
// stops at them; the east door lets sight through.
TEST(IslandCreatures, TheSightStopsAtTheLabsWalls) {
    TempDataFolder folder;
    const QuietLog quiet;
    const struct {
        const char* where;
        glm::vec3 player;
        float yaw;
        glm::vec3 seen, hidden;
    } cases[] = {
        {"inside, looking out of the door", {-2, 0, 10}, 120, {2.5f, 0, 10.5f}, {1, 0, 6.5f}},
        {"outside, looking at the wall", {3, 0, 4}, -90, {1.2f, 0, 4.8f}, {-1.5f, 0, 4}},
    };
    // The east wall's south stretch, from the corner to the door, a little inside its faces.
    const auto inTheWall = [](glm::vec3 p) { return p.x > 0.02f && p.x < 0.48f && p.z > 0 && p.z < 8.2f; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        CatchLaunch game(folder.Path());
        CreatureStateController& seen = PlaceElephant(game, c.seen);
        CreatureStateController& hidden = PlaceElephant(game, c.hidden);
        platform::SceneObject& player = *game.Scene().Find("Player");
        player.GetTransform().SetPosition(c.player);
        auto* sight = game.Scene().FindObjectOfType<FieldOfView>();
        ASSERT_NE(sight, nullptr);
        for (int frame = 0; frame < 30; ++frame) {
            sight->GetTransform().Parent()->SetRotation(
                glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
            game.engine.Step();
        }
        EXPECT_TRUE(CreatureManager::IsInRange(seen));
        EXPECT_FALSE(CreatureManager::IsInRange(hidden));
        ASSERT_EQ(sight->CurrentLook(), FieldOfView::Look::Hunting);
        ASSERT_GT(sight->viewMesh->TriangleCount(), 0);
        // No ray of the fan passes through the wall on its way.
        const glm::vec3 eye = sight->GetTransform().Position();
        for (const glm::vec3& local : sight->viewMesh->Vertices()) {
            const glm::vec3 point = sight->GetTransform().TransformPoint(local);
            bool through = false;
            for (int step = 1; step < 200; ++step)
                through = through || inTheWall(glm::mix(eye, point, static_cast<float>(step) / 200));
            EXPECT_FALSE(through) << "the cone reaches " << point.x << ", " << point.z;
        }
    }
}

// A wild elephant by the lab's open door keeps outdoors: its paths leave the lab's floor out. Caught,
// it follows the player in.
TEST(IslandCreatures, WildCreaturesStayOutOfTheLabAndFollowersComeIn) {
    TempDataFolder folder;
    const QuietLog quiet;
    CatchLaunch game(folder.Path());
    CreatureStateController& wild = PlaceElephant(game, {1.5f, 0, 12});
    CreatureStateController& caught = PlaceElephant(game, {3, 0, 10});
    for (CreatureStateController* elephant : {&wild, &caught})
        elephant->GetComponent<platform::NavAgent>()->SetEnabled(true);
    game.Creatures().CaptureCreature(caught);
    ASSERT_TRUE(caught.wasCaptured);
    game.engine.Step();
    EXPECT_EQ(wild.GetComponent<platform::NavAgent>()->AreaMask(), CreatureNavigation::WildAreaMask());
    EXPECT_EQ(caught.GetComponent<platform::NavAgent>()->AreaMask(), platform::NavMesh::AllAreas);

    // Left to wander by the door, with the player out of sight.
    platform::SceneObject& player = *game.Scene().Find("Player");
    player.GetTransform().SetPosition({10, 0, 22});
    float westmost = 1e9f;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        game.engine.Step();
        westmost = std::min(westmost, wild.GetTransform().Position().x);
    }
    EXPECT_FALSE(wild.wasCaptured);
    EXPECT_GE(westmost, -0.05f) << "a wild elephant walked into the lab";

    for (int frame = 0; frame < 10 * 60; ++frame) {
        game.IslandLaunch::SteerTowards({-8, 0, 12}, 0.5f);
        game.engine.Step();
    }
    EXPECT_LT(caught.GetTransform().Position().x, -2.0f) << "the follower stayed outside";
}

// A new player runs at an elephant with the keys and stops close up, facing it, as the chase above does.
// A try ends when the elephant has been out of sight for a second (its progress then starts to fade); the
// first or second try catches it, whichever elephant the player goes for.
TEST(IslandCreatures, ANewPlayerCatchesAnElephantWithinTwoTries) {
    const QuietLog quiet;
    constexpr int kElephantsTried = 3;
    constexpr int kOutOfSightFrames = 60;
    for (int attempt = 0; attempt < kElephantsTried; ++attempt) {
        SCOPED_TRACE(attempt);
        TempDataFolder folder;
        CatchLaunch game(folder.Path());
        // The nests fill up one creature a frame.
        game.engine.StepFrames(10);
        // The nth nearest elephant, so each attempt chases another.
        std::vector<CreatureStateController*> elephants;
        for (const auto& wild : game.Creatures().WildCreatures()) {
            if (wild && wild->CreatureData()->ID() == "elephant")
                elephants.push_back(wild.Get());
        }
        ASSERT_GT(static_cast<int>(elephants.size()), attempt);
        std::sort(elephants.begin(), elephants.end(), [&](auto* a, auto* b) {
            return glm::distance(a->GetTransform().Position(), game.Player()) <
                   glm::distance(b->GetTransform().Position(), game.Player());
        });
        CreatureStateController& prey = *elephants[static_cast<size_t>(attempt)];
        int tries = 0;
        int outOfSight = kOutOfSightFrames;
        for (int frame = 0; frame < 60 * 60 && !prey.wasCaptured; ++frame) {
            game.SteerTowards(prey);
            game.engine.Step();
            const bool seen = CreatureManager::IsInRange(prey);
            if (seen && outOfSight >= kOutOfSightFrames)
                ++tries;
            outOfSight = seen ? 0 : outOfSight + 1;
        }
        EXPECT_TRUE(prey.wasCaptured) << "not caught in a minute";
        EXPECT_LE(tries, 2);
    }
}

TEST(IslandCreatures, ChasingWithTheKeysCatchesACreatureAndARestartBringsTheFollowerBack) {
    TempDataFolder folder;
    const QuietLog quiet;
    {
        CatchLaunch first(folder.Path());
        // 40 seconds at 60 frames each, 2400 frames at most. The prey is chosen anew each frame,
        // as the nearest one can change.
        for (int frame = 0; frame < 40 * 60 && first.Creatures().CaughtTotal() == 0; ++frame) {
            if (CreatureStateController* prey = first.NearestPrey())
                first.SteerTowards(*prey);
            first.engine.Step();
        }
        const nlohmann::ordered_json report = first.Report();
        EXPECT_GE(report["caught_total"], 1) << "nothing caught in 40 s of chasing";
        EXPECT_EQ(report["creatures_following"], report["caught_total"]);
        first.LetTheSaveLand();
    }
    CatchLaunch second(folder.Path());
    second.engine.StepFrames(2);
    const nlohmann::ordered_json report = second.Report();
    // The total counts the catches of this launch, while the followers include restored ones.
    EXPECT_EQ(report["caught_total"], 0) << "a restored follower is not a new catch";
    EXPECT_GE(report["creatures_following"], 1);
    for (const auto& follower : second.Creatures().capturedCreatures)
        EXPECT_TRUE(follower->wasCaptured);
}
