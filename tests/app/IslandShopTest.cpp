#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "creatures/CreatureData.h"
#include "creatures/CreatureStateController.h"
#include "merging/MergingStationController.h"
#include "persistence/SaveImplementation.h"
#include "platform/storage/Preferences.h"
#include "report/RunReport.h"
#include "shop/CashierController.h"
#include "shop/CustomerManager.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

// One launch of the island; the test looks at the screen (where things are) to decide which keys to hold,
// nothing more. The tutorial's merge step has nothing yet that marks it done, so the player comes back past
// it: the shop is open.
struct ShopLaunch : islandtest::IslandLaunch {
    explicit ShopLaunch(const std::filesystem::path& folder)
        : IslandLaunch(folder, [folder](platform::Engine& launched, platform::Storage& data) {
              launched.AddService<platform::Preferences>(data);
              if (!std::filesystem::exists(folder / "save_data.json"))
                  islandtest::WriteSaveAtTutorialStep(folder, 2);
          }) {}

    MergingStationController& Station() {
        return *Scene().Find("Lab/Station1/Station")->GetComponent<MergingStationController>();
    }
    CustomerManager& Shop() { return *Scene().FindObjectOfType<CustomerManager>(true); }
    float Money() {
        nlohmann::ordered_json report;
        app::AddEconomyToReport(Scene(), report);
        return report["money"].get<float>();
    }

    bool Following(const std::string& species) {
        for (const auto& follower : Creatures().capturedCreatures) {
            if (follower && follower->CreatureData()->ID() == species)
                return true;
        }
        return false;
    }

    // How near the character goes to the point it steers to; aims may change it (a creature is best
    // kept in sight from a little way off).
    float reach = 0.3f;

    // Plays frames, steering towards where aim says, until done holds or the time is up.
    template <typename Aim, typename Done>
    bool Play(double seconds, Aim aim, float defaultReach, Done done) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done())
                return true;
            reach = defaultReach;
            if (const std::optional<glm::vec3> target = aim())
                SteerTowards(*target, reach);
            engine.Step();
        }
        return done();
    }

    void LetTheSaveLand() {
        auto* save = Scene().FindObjectOfType<IdleFramework::SaveImplementation>();
        const auto written = save->SavesWritten();
        engine.RunFor(IdleFramework::SaveImplementation::kSaveCheckSeconds + 0.1);
        for (int i = 0; i < 2000 && (save->SavesWritten() == written || save->IsSaving()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step();
        }
    }
};

glm::vec3 At(platform::SceneObject& object) {
    return object.GetTransform().Position();
}

}  // namespace

TEST(IslandShop, OneSaleFromCatchToCoinsThroughTheKeysAloneSurvivesARestart) {
    TempDataFolder folder;
    const QuietLog quiet;
    float earned = 0;
    std::vector<std::string> pens;
    size_t shown = 0;
    auto ids = [](const MergingStationController& station) {
        std::vector<std::string> species;
        for (const auto& creature : station.EnclosuredCreatures())
            species.push_back(creature->CreatureData()->ID());
        return species;
    };
    {
        ShopLaunch game(folder.Path());
        // Catch a beetle and an elephant and lead them into the station; with the group full (two
        // followers at the start) the catch so far goes in first.
        MergingStationController& station = game.Station();
        const glm::vec3 centre = At(*station.deliveryPoint);
        auto taken = [&](const std::string& id) {
            for (const auto& creature : station.EnclosuredCreatures())
                if (creature && creature->CreatureData()->ID() == id)
                    return true;
            return station.MergesDone() > 0;
        };
        auto needed = [&](const std::string& id) { return !taken(id) && !game.Following(id); };
        const bool delivered = game.Play(
            180,
            [&]() -> std::optional<glm::vec3> {
                const bool full = !game.Creatures().CanCaptureCreature();
                if (full || (!needed("beetle") && !needed("elephant")))
                    return centre;
                CreatureStateController* prey = game.NearestWild(
                    [&](const IdleFramework::CreatureData& data) { return needed(data.ID()); });
                game.reach = 1.8f;
                return prey ? std::optional(At(prey->GetSceneObject())) : std::nullopt;
            },
            0.3f, [&] { return taken("beetle") && taken("elephant"); });
        ASSERT_TRUE(delivered) << "no beetle and elephant delivered in three minutes: caught "
                               << game.Creatures().CaughtTotal();
        const bool merged = game.Play(
            45, [&] { return std::optional(centre + glm::vec3(0, 0, -3)); }, 0.5f,
            [&] { return station.MergesDone() == 1; });
        ASSERT_TRUE(merged) << "no hybrid hatched";
        // The run report starts here, well into the game: its first sale counts from its own start.
        auto& run = game.engine.AddService<app::RunReport>(game.engine);
        const double runStart = game.engine.GetClock().Time();

        // A customer buys it; the player stands at the cashier until it has paid.
        CashierController& cashier = *game.Scene().FindObjectOfType<CashierController>();
        // The cashier's object is its pad, on the counter's room side.
        const glm::vec3 pad = At(cashier.GetSceneObject());
        const bool sold = game.Play(
            60, [&] { return std::optional(pad); }, 0.3f, [&] { return game.Shop().Sales() == 1; });
        ASSERT_TRUE(sold) << "no sale within a minute of the hatch";
        const double soldAfter = game.engine.GetClock().Time() - runStart;
        const float price = station.offspringData->Amount().amount;
        EXPECT_EQ(game.Money(), 0) << "paid in coins, not yet picked up";

        // The money slots are beside the pad: pick the coins up one slot after the other. Eight-way keys
        // circle a point rather than stop on it, so a slot counts as visited from a little further off;
        // its coins are picked up on the way in, and a slot missed comes round again.
        size_t slot = 0;
        const bool collected = game.Play(
            30,
            [&] {
                const glm::vec3 target = At(*cashier.MoneyStack()[slot % cashier.MoneyStack().size()]);
                if (glm::distance(glm::vec2(target.x, target.z),
                                  glm::vec2(game.Player().x, game.Player().z)) < 0.6f)
                    ++slot;
                return std::optional(target);
            },
            0.2f, [&] { return game.Money() >= price; });
        EXPECT_TRUE(collected);
        EXPECT_EQ(game.Money(), price);

        nlohmann::ordered_json report;
        run.AddToReport(report);
        EXPECT_EQ(report["merges"], 1);
        EXPECT_EQ(report["sales"], 1);
        EXPECT_NEAR(report["first_sale_s"].get<double>(), soldAfter, 0.15);
        earned = game.Money();
        pens = ids(station);
        shown = station.DisplayedCreatures().size();
        game.LetTheSaveLand();
    }
    // A restart keeps the money and what the enclosures and the display held (any extra catch delivered
    // stays in its enclosure).
    ShopLaunch again(folder.Path());
    again.engine.StepFrames(2);
    EXPECT_EQ(again.Money(), earned);
    EXPECT_EQ(ids(again.Station()), pens);
    EXPECT_EQ(again.Station().DisplayedCreatures().size(), shown);
    EXPECT_FALSE(again.Station().firstMerge);
}
