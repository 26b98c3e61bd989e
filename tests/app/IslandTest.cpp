/*
 * Checks the island scene as it is built: its land, lab, prices, upgrades, popups, cameras,
 * navigation and run report. Most tests construct an Island, which loads the scene file into an
 * engine and runs one frame, then look objects up by scene path, set something off directly and
 * step the engine until the effect shows. Two tests use RunIsland instead, which runs a whole
 * headless session on a data folder and hands back a report filled in by a callback. GameManager
 * and IdleManager are reached through their Instance() calls, so a test constructs its Island
 * before asking for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureSpawnerController.h"
#include "creatures/CreatureStateController.h"
#include "foundation/Extensions.h"
#include "foundation/FloatingNumber.h"
#include "foundation/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "land/TileController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "land/UnlockableController.h"
#include "merging/MergingStationController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "persistence/SaveImplementation.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/FollowCamera.h"
#include "player/PlayerController.h"
#include "report/RunFigures.h"
#include "report/RunReport.h"
#include "shop/CashierController.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"
#include "support/StressScene.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandRun.h"
#include "ui/LevelUpPopup.h"
#include "ui/TutorialDonePopup.h"
#include "ui/UIManager.h"

namespace {

using namespace platform;
using islandtest::IslandFile;
using islandtest::RunIsland;

// The island loaded from its file, first frame run; no data folder, so no save is read or written.
struct Island {
    // Declared before scene because members are initialised in declaration order and scene takes
    // its reference from this engine.
    Engine engine;
    Scene& scene = engine.GetScene();

    Island() {
        // The component types are registered before the scene that names them is loaded.
        app::RegisterComponents();
        // LoadResult carries its own error text, which is printed when the load fails. EXPECT is
        // used because a constructor cannot contain gtest's ASSERT macros, which return from the
        // function.
        const LoadResult loaded = SceneLoader::Of(engine).LoadScene(IslandFile());
        EXPECT_TRUE(loaded.ok) << loaded.error;
        // The first frame runs here, so tests see the scene after one update and not merely as
        // loaded.
        engine.Step();
    }
    // Looks an object up by its slash-separated path from the scene's root; a path that finds
    // nothing fails the test with that path in the message.
    SceneObject& At(std::string_view path) {
        SceneObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Builds on At, so a missing object and a missing component are reported as separate failures,
    // both with the path.
    template <typename T>
    T& Get(std::string_view path) {
        T* component = At(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
};

// Rings of land around the two start tiles: a tile's steps from the nearest of them.
int Ring(int column, int row) {
    // The max makes rows 0 and 1 count the same, which gives both start tiles ring 0. Tile (1, 1)
    // is ring 1 + 0 = 1, tile (0, 3) is 0 + 2 = 2 and the far corner (4, 3) is 4 + 2 = 6.
    return column + std::max(0, row - 1);
}

// Column first, then row: (1, 0) gives "Tiles/Tile_1_0".
std::string TilePath(int column, int row) {
    return "Tiles/Tile_" + std::to_string(column) + "_" + std::to_string(row);
}

// Walks the whole grid of 5 columns by 4 rows once, checking each tile against its ring, and
// collects the prices on the way so that their growth can be checked after sorting. The grid order
// is not the order of prices.
TEST(Island, TilesOpenInRingsWithPricesGrowingFromSixtyAndANestOfTheRingsSpecies) {
    Island island;
    std::vector<float> prices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE(TilePath(column, row));
            const int ring = Ring(column, row);
            auto& tile = island.Get<TileController>(TilePath(column, row));
            EXPECT_EQ(tile.Unlocked(), ring == 0) << "only the two start tiles are open";
            const glm::vec3 centre = tile.GetTransform().Position();
            // Tiles are 12 units square with the land's corner at the origin, so tile (1, 0) is
            // centred on (18, 0, 6). The navigation test uses these same centres as its sample
            // points.
            EXPECT_EQ(centre, glm::vec3(6 + 12 * column, 0, 6 + 12 * row));

            // Uses Find and not At, since a missing pay spot is the right answer for the two start
            // tiles. The assert then ties its presence to the ring in both directions.
            SceneObject* paySpot = island.scene.Find(TilePath(column, row) + "/PaySpot");
            ASSERT_EQ(paySpot != nullptr, ring > 0);
            if (paySpot) {
                const auto& trigger = *paySpot->GetComponent<TileUnlockInteractionTrigger>();
                // Ring 1 can be bought at once (0 tiles needed), and each ring further out asks
                // for one more.
                EXPECT_EQ(trigger.tilesRequiredToUnlock, ring - 1);
                prices.push_back(trigger.unlockCost.amount);
                // It stands on the edge towards the land of the ring before.
                const glm::vec3 edge = paySpot->GetTransform().Position() - centre;
                // The longer horizontal component of the offset tells which edge the spot is on,
                // and so which neighbour it faces. Tile (1, 1) is in ring 1: its neighbour (0, 1)
                // is in ring 0 and passes, while (1, 0) is in ring 1 too and would fail.
                const glm::ivec2 towards = std::abs(edge.x) > std::abs(edge.z) ? glm::ivec2(column - 1, row)
                                                                               : glm::ivec2(column, row - 1);
                EXPECT_EQ(Ring(towards.x, towards.y), ring - 1);
            }

            const auto& nest = island.Get<CreatureSpawnerController>(TilePath(column, row) + "/Land/Nest");
            ASSERT_EQ(nest.creaturesNest.size(), 1u);
            const std::string species = nest.creaturesNest[0].creatureToSpawn->ID();
            // The fourth corner, (0, 0), is a start tile and has an ordinary nest.
            const bool corner =
                (column == 4 && row == 0) || (column == 0 && row == 3) || (column == 4 && row == 3);
            // Indexed by ring. The last pair also serves the rings beyond 3, through the min
            // below, so a tile in ring 5 still expects a snake or a chicken.
            const std::vector<std::vector<std::string>> byRing = {
                {"beetle", "elephant"}, {"bat", "scorpion"}, {"hedgehog", "snail"}, {"snake", "chicken"}};
            EXPECT_EQ(nest.creaturesNest[0].isSpecial, corner) << "a corner's species is one of a kind";
            if (corner) {
                // Searching backwards from position 0 can only match at the very start, so this is
                // a prefix test.
                EXPECT_EQ(species.rfind("special_", 0), 0u) << species;
            } else {
                const auto& expected = byRing[std::min(ring, 3)];
                EXPECT_NE(std::find(expected.begin(), expected.end(), species), expected.end()) << species;
            }
        }
    }
    // In unlock order every tile costs 1.5 times the one before, rounded to whole coins.
    std::sort(prices.begin(), prices.end());
    // 20 tiles less the two that are open from the start.
    ASSERT_EQ(prices.size(), 18u);
    EXPECT_EQ(prices[0], 60);
    // The tolerance leaves room for the rounding to whole coins: after 60, 90 and 135 comes 202.5,
    // and a price of 203 makes the ratio 1.504.
    for (size_t i = 1; i < prices.size(); ++i)
        EXPECT_NEAR(prices[i] / prices[i - 1], 1.5f, 0.01f) << i;
    EXPECT_EQ(island.Get<TileUnlockInteractionTrigger>("Tiles/Tile_1_0/PaySpot").unlockCost.amount, 60);
}

// A corner's creature is one of a kind: while one is carried, or while the special station shows the
// hybrid of the three, its nest sends no other; once it is handed over the nest refills as any nest does.
TEST(Island, ASpecialNestWaitsWhileOneOfItsKindIsCarriedOrTheSpecialHybridIsShown) {
    // Each corner goes through the same round: fill the nest, catch one, see it stay one short,
    // hand the creature over, see it full again. The three hand-overs together give the station
    // what it needs for the hybrid, so the last part depends on the loop having covered all three
    // corners.
    Island island;
    auto& creatures = *island.scene.FindObjectOfType<CreatureManager>(true);
    // All land open, so the creatures handed over have a way to the lab.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column)
            island.Get<TileController>(TilePath(column, row)).Unlock();
    }
    // This station is for sale at the start, so it has to be opened before it can be given
    // anything.
    island.Get<UnlockableController>("Lab/SpecialStation").Unlock();
    auto& station = island.Get<MergingStationController>("Lab/SpecialStation/Station");
    // As the player walking in and out again.
    const auto handOver = [&] {
        // The frames after each call let the updates act on it: first on the player being there,
        // then on the player having left.
        station.Interact();
        island.engine.StepFrames(2);
        station.EndInteraction();
        island.engine.StepFrames(2);
    };
    std::vector<const CreatureNest*> nests;
    for (const glm::ivec2 corner : {glm::ivec2(4, 0), glm::ivec2(0, 3), glm::ivec2(4, 3)}) {
        SCOPED_TRACE(TilePath(corner.x, corner.y));
        const CreatureNest& nest =
            island.Get<CreatureSpawnerController>(TilePath(corner.x, corner.y) + "/Land/Nest")
                .creaturesNest[0];
        // Pointers into the spawners' own nest lists, kept so that a nest can be looked at again
        // after the merge.
        nests.push_back(&nest);
        const auto full = static_cast<size_t>(nest.maxSpawnedCreatures);
        // Enough frames for the nest to fill up; the assert makes sure the checks below start from
        // a full nest.
        island.engine.StepFrames(nest.maxSpawnedCreatures + 1);
        ASSERT_EQ(nest.SpawnedCreatures().size(), full);

        // Creatures carried are counted as a currency whose id is the species' id, so the count
        // goes to 1 with the catch and back to 0 with the hand-over.
        const auto& count = *IdleFramework::IdleManager::Instance()->GetCurrency(nest.creatureToSpawn->ID());
        creatures.CaptureCreature(*nest.SpawnedCreatures()[0]);
        ASSERT_EQ(count.Amount(), 1);
        // Ten frames are more than the four in which the nest refills after a hand-over below, so
        // the gap is the nest holding back and not lack of time.
        island.engine.StepFrames(10);
        EXPECT_EQ(nest.SpawnedCreatures().size(), full - 1) << "carried";

        handOver();
        ASSERT_EQ(count.Amount(), 0);
        EXPECT_EQ(nest.SpawnedCreatures().size(), full) << "handed over";
    }

    // The three merge into the special hybrid, which goes on show.
    for (int frame = 0; frame < 120 * 60 && station.DisplayedCreatures().empty(); ++frame)
        island.engine.Step();
    ASSERT_FALSE(station.DisplayedCreatures().empty());
    // The first corner visited, (4, 0). The same catch and hand-over that left this nest full in
    // the loop now leaves it one short.
    const CreatureNest& bats = *nests[0];
    creatures.CaptureCreature(*bats.SpawnedCreatures()[0]);
    handOver();
    island.engine.StepFrames(10);
    EXPECT_EQ(bats.SpawnedCreatures().size(), static_cast<size_t>(bats.maxSpawnedCreatures - 1)) << "shown";
}

// Holds the stations to a table and then the shop to its starting settings. A change of price or
// capacity in the scene file has to be made here as well.
TEST(Island, TheLabHasStationOneOpenTheOthersBehindPaySpotsAndTheShopClosedUntilTheFirstMerge) {
    Island island;
    struct Station {
        const char* path;
        // A set of flags, compared as a whole, so a species too many fails just as one missing
        // does.
        CreatureType accepts;
        const char* makes;
        float price;  // 0: open from the start
        int displayMax;
    };
    const std::vector<Station> stations = {
        {"Lab/Station1", CreatureType::Beetle | CreatureType::Elephant, "beetlephant", 0, 3},
        {"Lab/Station2", CreatureType::Bat | CreatureType::Scorpion, "batspion", 300, 3},
        {"Lab/Station3", CreatureType::Hedgehog | CreatureType::Snail, "hedsnail", 600, 3},
        {"Lab/Station4", CreatureType::Snake | CreatureType::Chicken, "snaken", 8000, 3},
        {"Lab/SpecialStation",
         CreatureType::SpecialBat | CreatureType::SpecialElephant | CreatureType::SpecialHedgehog,
         "special_merge", 40000, 1},
    };
    for (const Station& expected : stations) {
        SCOPED_TRACE(expected.path);
        // The merging controller sits on the child named Station, while the price is on the
        // UnlockController of the parent path.
        auto& station = island.Get<MergingStationController>(std::string(expected.path) + "/Station");
        EXPECT_EQ(station.acceptableCreatures, expected.accepts);
        EXPECT_EQ(station.offspringData->ID(), expected.makes);
        EXPECT_EQ(station.displayMaxCapacity, expected.displayMax);
        EXPECT_LT(station.GetTransform().Position().x, 0.0f) << "inside the lab";
        // A price of 0 in the table stands for open, so this one line covers both the open station
        // and the four on sale.
        EXPECT_EQ(IsStationUnlocked(station), expected.price == 0);
        if (expected.price > 0) {
            EXPECT_EQ(island.Get<UnlockController>(expected.path).cost.amount, expected.price);
        }
    }

    auto& shop = island.Get<CustomerManager>("Lab/CustomerDoor");
    EXPECT_FALSE(shop.GetSceneObject().ActiveInHierarchy()) << "the door opens with the tutorial";
    EXPECT_FALSE(island.At("Lab/Cashier").ActiveInHierarchy());
    EXPECT_FALSE(island.At("Lab/UpgradeStation").ActiveInHierarchy());
    // The four ordinary stations only; the special one is reached through SpecialStation().
    EXPECT_EQ(shop.mergingStations.size(), 4u);
    EXPECT_EQ(shop.timeout, 4);
    EXPECT_EQ(shop.maxCustumers, 10);
    EXPECT_EQ(shop.timeForNewVisitor, 3);
    EXPECT_NE(shop.SpecialStation(), nullptr);
    EXPECT_EQ(shop.Cashier()->moneyStack.size(), 3u);
}

// The upgrades are compared with a table of starting level, top level and price curve, and each
// must be known to the economy under its id.
TEST(Island, TheEconomyStartsWithNothingAndTheUpgradesFollowTheirCurves) {
    Island island;
    auto& idle = *IdleFramework::IdleManager::Instance();
    EXPECT_EQ(idle.CurrentMoney(), 0);
    EXPECT_EQ(island.Get<IdleFramework::SaveImplementation>("SaveManager").saveLocation,
              IdleFramework::SaveLocation::DataFile);
    struct Curve {
        const char* id;
        int level;
        int maxLevel;
        float basePrice;
        float growth;
        bool unlocked;
    };
    for (const Curve& curve : std::vector<Curve>{{"player_walking_speed", 0, 10, 50, 1.35f, true},
                                                 {"player_hunting_level", 1, 5, 120, 1.8f, false},
                                                 {"player_catching_capacity", 0, 8, 80, 1.6f, false},
                                                 {"player_catching_efficiency", 0, 8, 100, 1.5f, false}}) {
        SCOPED_TRACE(curve.id);
        IdleFramework::UpgradeController* upgrade = nullptr;
        ASSERT_TRUE(idle.TryGetUpgrade(curve.id, upgrade));
        EXPECT_EQ(upgrade->level, curve.level);
        EXPECT_EQ(upgrade->maxLevel, curve.maxLevel);
        // Prices are whole coins: the curve rounded to the nearest one.
        EXPECT_EQ(upgrade->GetPriceAtLevel(3), std::round(curve.basePrice * std::pow(curve.growth, 3.0f)));
        EXPECT_EQ(upgrade->unlocked, curve.unlocked) << "the tutorial opens all but the walking speed";
    }
    // Every species of the catalogue has its count in the economy.
    const auto& catalogue = GameManager::Instance()->CreatureDatas();
    // The exact size makes a species added to the catalogue show up here, and the loop then asks
    // for its currency too.
    EXPECT_EQ(catalogue.size(), 16u);
    for (const auto* entry : catalogue) {
        const auto* species = static_cast<const IdleFramework::CreatureData*>(entry);
        EXPECT_NE(idle.GetCurrency(species->ID()), nullptr) << species->ID();
    }
}

// Confirming the level-up popup pays the level's reward, a product worth 100 x 1.5^level rounded to whole
// coins and capped at 2,500, and the popup shows that amount before the tap.
TEST(Island, ConfirmingALevelUpPaysAHundredTimesOneAndAHalfToTheLevelUpTo2500) {
    Island island;
    auto& idle = *IdleFramework::IdleManager::Instance();
    auto& popup = island.Get<LevelUpPopup>("MainUI/LevelUp");
    // The rewards are 100, 150, 506 (from 506.25) and, for level 12, the cap: 100 x 1.5^12 is
    // nearly 13,000. The cap first bites at level 8, where the curve gives 2,563.
    for (const int level : {0, 1, 4, 12}) {
        SCOPED_TRACE(level);
        // The level is set directly to skip the levels between. It has to come before
        // CurrentLevelXp is read below, which then gives the amount for this level.
        idle.level = level;
        const float before = idle.CurrentMoney();
        // Worked out from the level being completed, not the one reached: finishing level 0 pays
        // 100.
        const float reward =
            std::min(std::round(100.0f * std::pow(1.5f, static_cast<float>(level))), 2500.0f);
        idle.AddXp(idle.CurrentLevelXp());
        ASSERT_TRUE(popup.IsOpen());
        // Gives the popup a second to come up before its text is read and its button pressed.
        island.engine.RunFor(1.0);
        EXPECT_EQ(popup.rewardText->Text(), "+" + IdleFramework::Extensions::FormatCoins(reward));
        EXPECT_EQ(idle.CurrentMoney(), before) << "nothing is paid before the tap";
        popup.confirmButton->Click();
        EXPECT_EQ(idle.CurrentLevel(), level + 1);
        // The difference is compared, because the money of the earlier rounds is still there.
        EXPECT_NEAR(idle.CurrentMoney() - before, reward, 0.01f);
        island.engine.RunFor(1.0);
    }
}

// Buying a tile or a station bursts confetti at its pay spot; what is open from the start stays quiet.
TEST(Island, AnUnlockBurstsConfettiAtItsPaySpot) {
    Island island;
    // Gives the places of the bursts now alive. The emitters are recognised by their parent's
    // name, and the parent's position is the one returned, so a burst with several emitters
    // appears several times.
    const auto confetti = [&] {
        std::vector<ParticleEffect*> emitters;
        island.scene.FindObjectsOfType(emitters);
        std::vector<glm::vec3> bursts;
        for (const ParticleEffect* emitter : emitters) {
            const Transform* parent = emitter->GetTransform().Parent();
            if (emitter->IsAlive() && parent && parent->Owner().Name() == "Confetti")
                bursts.push_back(parent->Position());
        }
        return bursts;
    };
    // A second of play first, so that confetti set off at the start by what is already open would
    // be seen.
    island.engine.RunFor(1);
    EXPECT_TRUE(confetti().empty());
    // A station's pay spot is the station object itself, a tile's is a child of it, hence the two
    // paths.
    const struct {
        const char* unlockable;
        const char* paySpot;
    } unlocks[] = {{"Lab/Station2", "Lab/Station2"}, {"Tiles/Tile_1_0", "Tiles/Tile_1_0/PaySpot"}};
    for (const auto& [path, paySpot] : unlocks) {
        SCOPED_TRACE(path);
        // Read before the unlock, so that the comparison does not depend on what the unlock does
        // to the pay spot.
        const glm::vec3 spot = island.At(paySpot).GetTransform().Position();
        island.Get<UnlockableController>(path).Unlock();
        island.engine.RunFor(0.8);
        const std::vector<glm::vec3> bursts = confetti();
        ASSERT_FALSE(bursts.empty());
        // Only x and z are compared; the burst may be at another height than the spot.
        for (const glm::vec3 at : bursts)
            EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(spot.x, spot.z)), 0.1f);
        // The burst must have died out before the next round, or its confetti would be counted at
        // the wrong pay spot.
        island.engine.RunFor(3);
        EXPECT_TRUE(confetti().empty()) << "the burst fades";
    }
}

// Money answers: a payment rises as "+40" over the cashier and fades away.
TEST(Island, APaymentRisesOverTheCashierAndFades) {
    Island island;
    // The customers' door is inactive until the tutorial opens the shop, so it is switched on by
    // hand.
    island.At("Lab/CustomerDoor").SetActive(true);
    auto* customers = island.scene.FindObjectOfType<CustomerManager>(true);
    ASSERT_NE(customers, nullptr);
    // Returns the texts of all floating numbers in the scene, so the comparisons below also fail
    // on an unexpected second number.
    const auto figures = [&] {
        std::vector<FloatingNumber*> numbers;
        island.scene.FindObjectsOfType(numbers);
        std::vector<std::string> texts;
        for (const FloatingNumber* number : numbers)
            texts.push_back(number->label->Text());
        return texts;
    };
    IdleFramework::Amount price;
    price.amount = 40;
    // Pays directly, with no customer walking in, which leaves this number as the only one
    // expected.
    customers->PayForSale(price);
    island.engine.RunFor(0.3);
    EXPECT_EQ(figures(), std::vector<std::string>{"+40"});
    island.engine.RunFor(1.5);
    EXPECT_TRUE(figures().empty());
}

// Buying a station brings up the notice of the creatures it takes (the special one its own notice);
// nothing shows at the start, with station 1 open.
TEST(Island, BuyingAStationShowsTheNoticeOfTheCreaturesItTakes) {
    Island island;
    auto& ui = island.Get<UIManager>("MainUI");
    island.engine.Step();
    // One picture for each ordinary station on sale. Station 1 is open from the start and has
    // none.
    ASSERT_EQ(ui.unlockableCreatures.size(), 3u);
    EXPECT_FALSE(ui.unlockUI->ActiveSelf());
    EXPECT_FALSE(ui.specialUnlockUI->ActiveSelf());
    const struct {
        const char* station;
        int picture;  // 1-based, as the notice counts them
    } stations[] = {{"Lab/Station2", 1}, {"Lab/Station3", 2}, {"Lab/Station4", 3}};
    for (const auto& [station, picture] : stations) {
        SCOPED_TRACE(station);
        // Without this the notice would still be open from the round before, and the check after
        // the unlock would prove nothing.
        ui.unlockUI->SetActive(false);  // closed, as its button does
        island.Get<UnlockableController>(station).Unlock();
        EXPECT_TRUE(ui.unlockUI->ActiveSelf());
        // Exactly one picture may show: for station 3 the number is 2, so only index 1 is active
        // and the one shown for station 2 must have gone.
        for (size_t i = 0; i < ui.unlockableCreatures.size(); ++i)
            EXPECT_EQ(ui.unlockableCreatures[i]->ActiveSelf(), static_cast<int>(i) + 1 == picture) << i;
    }
    EXPECT_FALSE(ui.specialUnlockUI->ActiveSelf());
    island.Get<UnlockableController>("Lab/SpecialStation").Unlock();
    EXPECT_TRUE(ui.specialUnlockUI->ActiveSelf());
}

// The tutorial ends with a moment: the closing popup over confetti around the player, until "Play on".
TEST(Island, TheTutorialsEndOpensTheClosingPopupWithConfettiAndPlayOnClosesIt) {
    Island island;
    auto& popup = island.Get<TutorialDonePopup>("Onboarding/Screen/Done");
    island.engine.RunFor(0.5);
    ASSERT_FALSE(popup.IsOpen());
    // Counts live emitters, not bursts, so the test asks only for none before and some after.
    const auto bursts = [&] {
        std::vector<ParticleEffect*> emitters;
        island.scene.FindObjectsOfType(emitters);
        return std::count_if(emitters.begin(), emitters.end(), [](const ParticleEffect* emitter) {
            const Transform* parent = emitter->GetTransform().Parent();
            return emitter->IsAlive() && parent && parent->Owner().Name() == "Confetti";
        });
    };
    ASSERT_EQ(bursts(), 0);
    // Raises the event the tutorial ends with, which spares playing through its steps.
    island.Get<OnboardingManager>("Onboarding").onTutorialDone.Invoke();
    island.engine.RunFor(0.5);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.GetSceneObject().ActiveInHierarchy());
    EXPECT_GT(bursts(), 0);
    popup.continueButton->Click();
    island.engine.RunFor(0.5);
    EXPECT_FALSE(popup.IsOpen());
}

// Compares the actions with the expected names by position, then lets the first step act and looks
// at what it has brought near.
TEST(Island, TheTutorialRunsItsTenStepsInOrderFromTheFirstCatch) {
    Island island;
    auto& tutorial = island.Get<OnboardingManager>("Onboarding");
    // Twelve actions for ten steps: the last step is made of three, so its name stands here three
    // times.
    const std::vector<std::string> order = {"0_Catch",         "1_Merge",         "2_OpenShop",
                                            "3_Cashier",       "4_Money",         "5_OpenTile",
                                            "6_UnlockTile",    "7_OpenUpgrades",  "8_WalkingSpeed",
                                            "9_OtherUpgrades", "9_OtherUpgrades", "9_OtherUpgrades"};
    ASSERT_EQ(tutorial.actions.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const Transform* step = &tutorial.actions[i]->GetTransform();
        // The last three actions sit on children of the step's object, so the name is read from
        // their parent.
        if (i >= 9)
            step = step->Parent();
        EXPECT_EQ(step->Owner().Name(), order[i]) << i;
    }
    EXPECT_EQ(tutorial.CurrentAction(), tutorial.actions[0].Get());
    // The first step brings a beetle and an elephant near the player.
    island.engine.RunFor(1);
    // Read after the second of play, at the same moment as the creatures' positions.
    const glm::vec3 player = GameManager::Instance()->Player()->GetTransform().Position();
    std::vector<CreatureStateController*> creatures;
    island.scene.FindObjectsOfType(creatures);
    // A set of species, so several beetles near the player count once and cannot stand in for the
    // elephant.
    std::set<std::string> near;
    for (const CreatureStateController* creature : creatures) {
        if (glm::distance(creature->GetTransform().Position(), player) < 8)
            near.insert(creature->CreatureData()->ID());
    }
    EXPECT_TRUE(near.count("beetle") && near.count("elephant"));
}

TEST(Island, TheCamerasFollowThePlayerOutsideAndTheIndoorRigTakesOverInTheLab) {
    Island island;
    const auto& follow = island.Get<FollowCamera>("PlayerCamera");
    EXPECT_NEAR(glm::length(follow.offset), 16.0f, 0.2f);
    // The camera's pitch in degrees. It sits behind the player at negative z, so z is negated to
    // get a positive angle: 13.1 up and 9.2 back gives 55 degrees at a distance of 16.
    EXPECT_NEAR(glm::degrees(std::atan2(follow.offset.y, -follow.offset.z)), 55.0f, 1.0f);
    GameManager& game = *GameManager::Instance();
    EXPECT_EQ(game.labXPosition, 0);
    EXPECT_GT(game.Player()->GetTransform().Position().x, 0) << "the game starts outdoors";
    island.engine.StepFrames(2);
    EXPECT_FALSE(island.At("IndoorCameraRig").ActiveSelf());
    // The lab lies at x below labXPosition, which is 0, so moving the player to x = -6 puts it
    // indoors without a walk through the door.
    game.Player()->GetTransform().SetPosition({-6, 0, 12});
    island.engine.StepFrames(2);
    EXPECT_TRUE(island.At("IndoorCameraRig").ActiveSelf());
    const auto& indoor = island.Get<FollowCamera>("IndoorCameraRig");
    EXPECT_NEAR(glm::length(indoor.offset), 16.2f, 0.2f) << "back far enough to show the stations around";
    // Same angle as above, left in radians since the two are only compared with each other.
    EXPECT_GT(std::atan2(indoor.offset.y, -indoor.offset.z), std::atan2(follow.offset.y, -follow.offset.z))
        << "and steeper";
}

TEST(Island, ItsNavigationMeshCoversTheOpenLandAndTheLabAndLeadsFromTheDoorToTheCashier) {
    Island island;
    NavigationWorld& nav = NavigationWorld::Get(island.engine);
    // Baked explicitly, so the samples below are taken from a mesh made of the scene as it now
    // stands.
    nav.Bake();
    ASSERT_TRUE(nav.HasMesh());
    // A point counts as walkable if the mesh is found within 0.3 units of it, small enough that
    // the middle of a locked tile cannot pass on account of its neighbour's edge.
    auto walkable = [&](glm::vec3 point) {
        NavMeshHit hit;
        return nav.SamplePosition(point, 0.3f, kNavAllAreas, hit);
    };
    EXPECT_TRUE(walkable({-12, 0, 6})) << "the lab's floor";
    EXPECT_TRUE(walkable({-12, 0, -2})) << "the porch outside the customers' door";
    EXPECT_TRUE(walkable({6, 0, 6})) << "start tile (0, 0)";
    EXPECT_TRUE(walkable({6, 0, 18})) << "start tile (0, 1)";
    EXPECT_FALSE(walkable({18, 0, 6})) << "a locked tile";

    // A customer's walk: from the door outside, through the south door, to the cashier's line.
    SceneObject& walker = island.scene.CreateObject("Walker");
    // On the porch side of the south door: the lab's floor sample is at z = 6, the porch sample at
    // z = -2.
    walker.GetTransform().SetPosition({-12, 0, -2.5f});
    auto& agent = walker.AddComponent<NavAgent>();
    agent.SetSpeed(6);
    island.engine.Step();
    const glm::vec3 line = island.At("Lab/Cashier/Customer line").GetTransform().Position();
    ASSERT_TRUE(agent.SetDestination(line));
    // At a speed of 6 this allows up to 90 units of walking, so an agent still far from the line
    // has found no way through and is not merely slow.
    island.engine.RunFor(15);
    // Multiplying by (1, 0, 1) drops the height, so only the distance along the floor counts.
    EXPECT_LT(glm::distance(walker.GetTransform().Position() * glm::vec3(1, 0, 1), line * glm::vec3(1, 0, 1)),
              1.0f);
}

// Two runs share one data folder: the first starts without a save, the second from the file
// written between them, and the first report serves as the baseline for the second.
TEST(Island, AHeadlessRunEarnsNothingByItselfAndASavedTileComesBackOpen) {
    TempDataFolder folder;
    const auto figures = [](Scene& scene, nlohmann::ordered_json& report) {
        app::AddEconomyToReport(scene, report);
        app::AddLandToReport(scene, report);
        report["tiles_unlocked"] = app::RunFigures::Read(scene).tilesUnlocked;
    };
    const nlohmann::ordered_json first = RunIsland(folder.Path(), 12, figures);
    EXPECT_EQ(first["records_loaded"], 0);
    // The two start tiles. The saved tile makes it three in the second run.
    EXPECT_EQ(first["tiles_unlocked"], 2);
    EXPECT_EQ(first["money"], 0.0f) << "nothing is free: no customer, no coin";

    // A save that holds tile (1, 0) bought: the next run opens it and the wall it shares with (0, 0).
    folder.Write("save_data.json",
                 R"({"entities":{"923dd86d-c5a4-4e7c-adc3-bd9633437430":{"data":{"unlocked":true}}}})");
    const nlohmann::ordered_json restored = RunIsland(folder.Path(), 0.5, figures);
    EXPECT_EQ(restored["records_loaded"], 1);
    EXPECT_EQ(restored["tiles_unlocked"], 3);
    // Compared with the first run rather than with a fixed number, so the check holds however many
    // walls are open at the start.
    EXPECT_GT(restored["walls_open"].get<int>(), first["walls_open"].get<int>());
}

// The long pace runs end on the whole island bought: every tile and every station, the special one too.
TEST(Island, TheIslandCountsAsBoughtOnceEveryTileAndStationIsOpen) {
    Island island;
    // Steps two frames before reading, so that the unlocks just made have been through an update.
    const auto bought = [&] {
        island.engine.StepFrames(2);
        return app::RunFigures::Read(island.scene).islandBought;
    };
    EXPECT_FALSE(bought());
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column)
            island.Get<TileController>(TilePath(column, row)).Unlock();
    }
    // Station 1 is not listed, since it is open from the start.
    for (const char* station : {"Lab/Station2", "Lab/Station3", "Lab/Station4"})
        island.Get<UnlockableController>(station).Unlock();
    EXPECT_FALSE(bought()) << "the special station is still on sale";
    island.Get<UnlockableController>("Lab/SpecialStation").Unlock();
    EXPECT_TRUE(bought());
}

// The island's state and the run's figures both go into the headless report; a key written by both would
// mean whichever came last, so every key has one writer.
TEST(Island, EveryKeyOfTheRunReportHasOneWriter) {
    Island island;
    auto& run = island.engine.AddService<app::RunReport>(island.engine);
    island.engine.RunFor(1);
    nlohmann::ordered_json state;
    nlohmann::ordered_json figures;
    // The two sources write into separate objects; in a shared one the later writer would silently
    // replace the earlier value.
    app::IslandScene(island.engine).AddToReport(state);
    run.AddToReport(figures);
    for (const auto& [key, value] : state.items())
        EXPECT_FALSE(figures.contains(key)) << key << " is written twice";
    // The loop above rules out a key in both, and this one a key in neither, so each key listed
    // here comes from exactly one source.
    for (const char* key :
         {"money", "level", "xp", "saves_written", "records_loaded", "tiles_unlocked", "stations_unlocked",
          "caught_total", "creatures_following", "merges", "sales", "first_catch_s", "first_merge_s",
          "first_sale_s", "first_tile_s", "first_upgrade_s", "tutorial_done_s", "island_bought_s"})
        EXPECT_TRUE(state.contains(key) || figures.contains(key)) << key << " is missing";
}

// Runs a generated scene in place of the island's own file and counts the objects at the end, from
// inside the run's report callback.
TEST(Island, AStressSceneWithTenTimesTheNestsAndCustomersLoadsAndRuns) {
    TempDataFolder folder;
    const std::filesystem::path stress = WriteStressScene(folder.Path());
    const nlohmann::ordered_json figures = RunIsland(
        folder.Path(), 2,
        [](Scene& scene, nlohmann::ordered_json& report) {
            std::vector<CreatureSpawnerController*> nests;
            scene.FindObjectsOfType(nests);
            std::vector<CreatureStateController*> creatures;
            scene.FindObjectsOfType(creatures);
            std::vector<CustomerStateController*> customers;
            scene.FindObjectsOfType(customers);
            report["nests"] = nests.size();
            report["creatures"] = creatures.size();
            report["customers"] = customers.size();
        },
        stress);
    // Ten times the island's 20 nests, one to a tile. The creatures and customers have lower
    // bounds only: 400 is two to a nest, and 2 s at one customer every 0.6 s gives 3.
    EXPECT_EQ(figures["nests"], 200);
    EXPECT_GE(figures["creatures"].get<int>(), 400);
    EXPECT_GE(figures["customers"].get<int>(), 3) << "one every 0.6 s";
}

}  // namespace
