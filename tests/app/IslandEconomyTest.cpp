#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "creatures/CreatureData.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "shop/CollectibleController.h"
#include "shop/CustomerManager.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

bool Whole(float coins) {
    return std::isfinite(coins) && coins == std::round(coins);
}

struct EconomyLaunch : islandtest::IslandLaunch {
    using IslandLaunch::IslandLaunch;
    IdleFramework::IdleManager& Idle() { return *Scene().FindObjectOfType<IdleFramework::IdleManager>(true); }
    IdleFramework::UpgradeController& Upgrade(const std::string& name) {
        return *Scene().Find("Economy/" + name)->GetComponent<IdleFramework::UpgradeController>();
    }
};

}  // namespace

TEST(IslandEconomy, UpgradePricesAreWholeCoinsAtEveryLevel) {
    TempDataFolder folder;
    const QuietLog quiet;
    EconomyLaunch game(folder.Path());
    // The growth that makes fractions (x 1.35, x 1.8, x 1.6, x 1.5 a level) is rounded to the nearest coin.
    struct Case {
        const char* upgrade;
        int level;
        float price;
    };
    const std::vector<Case> cases = {
        {"WalkingSpeed", 0, 50},        {"WalkingSpeed", 1, 68},       {"WalkingSpeed", 2, 91},
        {"WalkingSpeed", 9, 745},       {"HuntingLevel", 1, 216},      {"HuntingLevel", 3, 700},
        {"CatchingCapacity", 1, 128},   {"CatchingCapacity", 7, 2147}, {"CatchingEfficiency", 1, 150},
        {"CatchingEfficiency", 3, 338},
    };
    for (const Case& c : cases) {
        IdleFramework::UpgradeController& upgrade = game.Upgrade(c.upgrade);
        upgrade.SetLevel(c.level);
        game.engine.Step();
        EXPECT_EQ(upgrade.CurrentPrice(), c.price) << c.upgrade << " at level " << c.level;
    }
    std::vector<IdleFramework::UpgradeController*> upgrades;
    game.Scene().FindObjectsOfType(upgrades, true);
    ASSERT_EQ(upgrades.size(), 4u);
    for (const IdleFramework::UpgradeController* upgrade : upgrades) {
        for (int level = 0; level <= upgrade->MaxLevel(); ++level)
            EXPECT_TRUE(Whole(upgrade->GetPriceAtLevel(level))) << upgrade->Title() << " at level " << level;
    }
}

TEST(IslandEconomy, LevelRewardsAndTilePricesAreWholeCoins) {
    TempDataFolder folder;
    const QuietLog quiet;
    EconomyLaunch game(folder.Path());
    IdleFramework::IdleManager& idle = game.Idle();
    // 100 x 1.5^level: 337.5 for leaving level 3 is paid as 338; from level 8 on the reward stays at 2,500
    // so that money keeps its worth late in the game.
    const std::vector<float> rewards = {100, 150, 225, 338, 506, 759, 1139, 1709, 2500, 2500, 2500};
    for (size_t level = 0; level < rewards.size(); ++level) {
        ASSERT_EQ(idle.CurrentLevel(), static_cast<int>(level));
        // Each level needs 1.3 times the experience of the one before, from 25.
        EXPECT_NEAR(idle.CurrentLevelXp(), 25.0f * std::pow(1.3f, static_cast<float>(level)), 0.01f);
        // The popup's way: the level-up waits, its confirmation pays the reward of the level left and
        // raises the level.
        idle.AddXp(idle.CurrentLevelXp());
        game.engine.RunFor(0.1);
        ASSERT_TRUE(idle.LevelLocked());
        EXPECT_EQ(idle.CurrentLevelReward(), rewards[level]) << "level " << level;
        const float before = idle.CurrentMoney();
        idle.AddLevelUpReward();
        idle.LevelUp();
        EXPECT_EQ(idle.CurrentMoney() - before, rewards[level]) << "level " << level;
    }
    std::vector<TileUnlockInteractionTrigger*> paySpots;
    game.Scene().FindObjectsOfType(paySpots, true);
    ASSERT_FALSE(paySpots.empty());
    for (const TileUnlockInteractionTrigger* paySpot : paySpots)
        EXPECT_TRUE(Whole(paySpot->unlockCost.amount)) << paySpot->GetSceneObject().Name();
}

TEST(IslandEconomy, ASalePaysWholeCoinsEvenForAFractionalPrice) {
    TempDataFolder folder;
    const QuietLog quiet;
    // Past the tutorial's gate that opens the shop, so the cashier pays out.
    islandtest::WriteSaveAtTutorialStep(folder.Path(), 3);
    EconomyLaunch game(folder.Path());
    CustomerManager& shop = *game.Scene().FindObjectOfType<CustomerManager>(true);
    IdleFramework::Amount price;
    price.currencyData = game.Idle().MainCurrency()->GetCurrencyData();
    price.amount = 40.4f;
    shop.PayForSale(price);
    game.engine.RunFor(5);
    std::vector<CollectibleController*> coins;
    game.Scene().FindObjectsOfType(coins, true);
    float paid = 0;
    for (CollectibleController* coin : coins) {
        EXPECT_TRUE(Whole(coin->Amount().amount)) << coin->Amount().amount;
        paid += coin->Amount().amount;
    }
    EXPECT_EQ(paid, 40);
}
