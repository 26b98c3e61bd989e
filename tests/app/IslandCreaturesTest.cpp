#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "creatures/CreatureData.h"
#include "creatures/CreatureStateController.h"
#include "persistence/SaveImplementation.h"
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
        const auto written = save->SavesWritten();
        engine.RunFor(IdleFramework::SaveImplementation::kSaveCheckSeconds + 0.1);
        for (int i = 0; i < 2000 && save->SavesWritten() == written; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step();
        }
    }
};

}  // namespace

TEST(IslandCreatures, ChasingWithTheKeysCatchesACreatureAndARestartBringsTheFollowerBack) {
    TempDataFolder folder;
    const QuietLog quiet;
    {
        CatchLaunch first(folder.Path());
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
    EXPECT_EQ(report["caught_total"], 0) << "a restored follower is not a new catch";
    EXPECT_GE(report["creatures_following"], 1);
    for (const auto& follower : second.Creatures().capturedCreatures)
        EXPECT_TRUE(follower->wasCaptured);
}
