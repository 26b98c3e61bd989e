#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "land/RotateAroundPoint.h"
#include "land/TileController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "land/UnlockableController.h"
#include "persistence/SaveImplementation.h"
#include "persistence/SaveStore.h"
#include "platform/ui/TextLabel.h"
#include "support/land/LandWorld.h"

namespace land_test {

struct Shop {
    UnlockController* pay = nullptr;
    UnlockableController* station = nullptr;
    platform::SceneObject* player = nullptr;
    int unlocks = 0;
};

void BuildShop(LandBuilder& land, float price, Shop& shop) {
    shop.pay = &land.PaidUnlock("shop", {0, 0, 0}, price);
    shop.station = shop.pay->GetComponent<UnlockableController>();
    shop.station->onUnlock.AddListener([&unlocks = shop.unlocks] { ++unlocks; });
    shop.player = &land.Player({8, 0, 0});
}

// (Re)starts the world with this much money and a fresh shop of price 250 paid for at the origin.
void LaunchShop(LandWorld& world, float money, Shop& shop) {
    world.Launch(money, 1, [&](LandBuilder& land) {
        shop = Shop{};
        BuildShop(land, 250, shop);
    });
}

const std::string& Label(const UnlockController& pay) {
    return pay.costLabel->Text();
}

TEST(PaySpot, APriceWithinThePurseIsPaidInCappedStepsAndUnlocksOnTheLastOne) {
    LandWorld world;
    Shop shop;
    LaunchShop(world, 1000, shop);
    EXPECT_EQ(Label(*shop.pay), "250");
    Teleport(*shop.player, {0, 0, 0});
    world.Seconds(0.8);
    std::vector<RotateAroundPoint*> tokens;
    world.engine->GetScene().FindObjectsOfType(tokens);
    EXPECT_FALSE(tokens.empty());  // a token flies at every step

    world.Seconds(3);
    EXPECT_TRUE(shop.station->Unlocked());
    EXPECT_EQ(shop.unlocks, 1);
    EXPECT_EQ(world.Money(), 750);
    EXPECT_EQ(shop.pay->cost.amount, 0);
    EXPECT_EQ(Label(*shop.pay), "0");
    EXPECT_FALSE(shop.pay->IsInteracting());
    EXPECT_TRUE(shop.station->unlockedState->ActiveSelf());
    EXPECT_FALSE(shop.station->lockedState->ActiveSelf());
    tokens.clear();
    world.engine->GetScene().FindObjectsOfType(tokens);
    EXPECT_TRUE(tokens.empty());  // each token goes when its flight ends

    shop.station->Unlock();  // already unlocked: nothing is raised
    EXPECT_EQ(shop.unlocks, 1);
}

TEST(PaySpot, AnEmptyPurseStopsThePaymentAndTheRemainderSurvivesARestart) {
    LandWorld world;
    Shop shop;
    LaunchShop(world, 0, shop);
    // A visit with nothing to pay with ends before any step and leaves the pace at its usual start.
    Teleport(*shop.player, {0, 0, 0});
    world.Seconds(0.2);
    EXPECT_FALSE(shop.pay->IsInteracting());
    Teleport(*shop.player, {8, 0, 0});
    world.Seconds(0.1);
    world.land->Money().SetAmount(60);

    std::vector<float> purse;
    world.land->Money().onInvalidate.AddListener([&] { purse.push_back(world.Money()); });
    Teleport(*shop.player, {0, 0, 0});
    world.Seconds(3);
    EXPECT_EQ(purse, (std::vector<float>{18, 0}));  // 42, then the 18 left
    EXPECT_EQ(shop.pay->cost.amount, 190);
    EXPECT_EQ(Label(*shop.pay), "190");
    EXPECT_FALSE(shop.pay->IsInteracting());
    EXPECT_FALSE(shop.station->Unlocked());

    world.land->Money().AddAmount(500);  // money arriving does not resume a stopped payment
    world.Seconds(1);
    EXPECT_EQ(world.Money(), 500);

    world.land->Money().SetAmount(0);
    world.Save();
    LaunchShop(world, 60, shop);
    EXPECT_EQ(shop.pay->cost.amount, 190);
    EXPECT_EQ(Label(*shop.pay), "190");
    EXPECT_EQ(world.Money(), 0);
    EXPECT_FALSE(shop.station->Unlocked());
}

TEST(PaySpot, AStationLoadedAsUnlockedRefusesToStep) {
    LandWorld world;
    Shop shop;
    LaunchShop(world, 1000, shop);
    Teleport(*shop.player, {0, 0, 0});
    world.Seconds(4);
    ASSERT_TRUE(shop.station->Unlocked());
    world.Save();

    LaunchShop(world, 1000, shop);
    EXPECT_TRUE(shop.station->Unlocked());
    EXPECT_TRUE(shop.station->unlockedState->ActiveSelf());
    EXPECT_EQ(shop.pay->cost.amount, 0);
    Teleport(*shop.player, {0, 0, 0});
    world.Seconds(2);
    EXPECT_EQ(world.Money(), 750);
    EXPECT_EQ(shop.unlocks, 0);
}

// An edited or damaged save can leave a locked spot with nothing, or less than nothing, to pay: the price
// is read as paid, and the next visit unlocks without spending, instead of leaving the station locked.
TEST(PaySpot, ASavedPriceBelowNothingIsReadAsPaidAndTheNextVisitUnlocks) {
    LandWorld world;
    Shop shop;
    LaunchShop(world, 100, shop);
    shop.pay->cost.amount = -100;
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(shop.pay);
    world.Save();

    LaunchShop(world, 100, shop);
    EXPECT_EQ(shop.pay->cost.amount, 0);
    EXPECT_FALSE(shop.station->Unlocked());
    Teleport(*shop.player, {0, 0, 0});
    world.Seconds(2);
    EXPECT_TRUE(shop.station->Unlocked());
    EXPECT_EQ(world.Money(), 100);
}

// The tutorial's step is in the preferences, written every frame; the purchase that completed it must
// not wait for the next periodic save, or a kill in between leaves the tutorial past a tile still locked.
TEST(PaySpot, TheLastPaymentIsStoredAtOnce) {
    const struct {
        const char* id;  // of the saved entity that is paid for
        std::function<UnlockableController&(LandBuilder&)> build;
        std::function<glm::vec3(UnlockableController&)> paySpot;
    } cases[] = {
        {"shop",
         [](LandBuilder& land) -> UnlockableController& {
             return *land.PaidUnlock("shop", {0, 0, 0}, 250).GetComponent<UnlockableController>();
         },
         [](UnlockableController& station) { return station.GetTransform().Position(); }},
        {"east",
         [](LandBuilder& land) -> UnlockableController& {
             TileController& tile = land.Tile("east", 1, 0, false);
             land.TilePaySpot(tile, {-4, 0, 0}, 250, 1);
             return tile;
         },
         [](UnlockableController& tile) {
             return tile.GetSceneObject()
                 .GetComponentInChildren<TileUnlockInteractionTrigger>()
                 ->GetTransform()
                 .Position();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        LandWorld world;
        UnlockableController* bought = nullptr;
        platform::SceneObject* player = nullptr;
        world.Launch(1000, 1, [&](LandBuilder& land) {
            bought = &c.build(land);
            player = &land.Player({-8, 0, 0});
        });
        Teleport(*player, c.paySpot(*bought));
        for (int frame = 0; frame < 600 && !bought->Unlocked(); ++frame)
            world.engine->Step();
        ASSERT_TRUE(bought->Unlocked());
        // The save's background step stores the text; its end is taken in a fixed number of frames later.
        world.engine->StepFrames(IdleFramework::SaveImplementation::kSaveFramesAllowed + 1);

        const auto* save = world.engine->GetScene().FindObjectOfType<IdleFramework::SaveImplementation>();
        const std::string text = IdleFramework::SaveStore::Read(save->saveLocation, "save_data");
        ASSERT_FALSE(text.empty()) << "nothing stored yet";
        const nlohmann::json stored = nlohmann::json::parse(text);
        EXPECT_EQ(stored["entities"][c.id]["data"]["unlocked"], true) << stored.dump();
        EXPECT_EQ(stored["entities"]["economy"]["data"]["money_amount"], 750) << stored.dump();
    }
}

}  // namespace land_test
