/*
 * Exercises the idle manager's rules for experience, game speed, money, lookups and sales on small
 * scenes built in code. Experience collects until the level's requirement is met, then locks until
 * LevelUp confirms the new level. Speed is the base multiplier times the modifiers, which the
 * manager passes on to the tweens each frame and which the scaled times and delays follow. Money
 * operations go to the first currency in the list. Level tests call Load first, because a freshly
 * built manager counts as not loaded.
 */
#include "idle/IdleManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/ExtensionsScaling.h"
#include "idle/LevelModifierController.h"
#include "idle/ModifierController.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "platform/tween/Tweens.h"
#include "support/idle/IdleFixture.h"

using namespace IdleFramework;
using idletest::Build;
using platform::Engine;

namespace {

// An idle manager whose level needs 100 + 50 * level experience, with money as its only currency.
struct LevelEconomy {
    Engine engine;
    LevelModifierController* requirement = nullptr;
    CurrencyController* money = nullptr;
    IdleManager* manager = nullptr;

    LevelEconomy() {
        // One build, so that the level modifier finds this manager when it wakes.
        platform::Scene::BuildScope build(engine.GetScene());
        requirement = &Build<LevelModifierController>(engine.GetScene(), "Xp", [](auto& m) {
            m.baseModifier = 100;
            m.modifierIncrease = 50;
        });
        // The requirement and the money are built before the manager, whose lambda copies both
        // pointers into its fields.
        money = &Build<CurrencyController>(engine.GetScene(), "Money", [](auto& c) { c.id = "money"; });
        manager = &Build<IdleManager>(engine.GetScene(), "Idle", [this](IdleManager& m) {
            m.levelModifier = requirement;
            m.currencies = {money};
            m.level = 7;  // authored values are replaced by "not loaded yet"
            m.xp = 3;
        });
    }

    // Stands in for the load: the manager starts collecting at this level.
    void Load(int level, int maxLevel = -1) {
        manager->level = level;
        manager->maxLevel = maxLevel;
        manager->xp = 0;
        // The fields are written directly, without AddXp or LevelUp, so Validate comes last, when
        // level, maximum and experience are all in place.
        manager->Validate();
    }
};

// Gives a speed factor that a test can choose exactly. The component lives in the engine's scene,
// so the reference must not outlive that engine.
UpgradeModifierController& FixedModifier(Engine& engine, float value) {
    // Without an upgrade a modifier is at level 1; no increase leaves it at its base value.
    return Build<UpgradeModifierController>(engine.GetScene(), "Speed", [value](auto& m) {
        m.baseModifier = value;
        m.modifierIncrease = 0;
    });
}

}  // namespace

TEST(IdleManager, StartsUnloadedWhateverWasAuthored) {
    LevelEconomy economy;
    // Load is not called here, so -1 shows that the authored level 7 and experience 3 were both
    // discarded.
    EXPECT_EQ(economy.manager->CurrentLevel(), -1);
    EXPECT_EQ(economy.manager->CurrentXp(), -1);
}

TEST(IdleManager, LevelUpWaitsForConfirmationAndDropsTheExcess) {
    LevelEconomy economy;
    economy.Load(0);
    IdleManager& manager = *economy.manager;
    idletest::Counter levelUps, invalidations;
    levelUps.Follow(manager.onLevelUp);
    invalidations.Follow(manager.onInvalidate);

    manager.AddXp(60);
    EXPECT_FLOAT_EQ(manager.CurrentXp(), 60);
    // Level 0 needs 100, so 60 is a progress of 0.6.
    EXPECT_FLOAT_EQ(manager.CurrentLevelProgress(), 0.6f);
    EXPECT_FALSE(manager.LevelLocked());

    // 60 + 70 passes the 100 needed. The extra 30 is lost, experience returns to 0, and the level
    // itself stays at 0 until LevelUp is called.
    manager.AddXp(70);  // 130 of 100
    EXPECT_TRUE(manager.LevelLocked());
    EXPECT_EQ(manager.CurrentXp(), 0);
    EXPECT_EQ(manager.CurrentLevel(), 0);
    EXPECT_EQ(levelUps.count, 1);
    EXPECT_EQ(invalidations.count, 1);

    manager.AddXp(500);  // ignored while the level-up waits
    EXPECT_EQ(manager.CurrentXp(), 0);
    EXPECT_EQ(levelUps.count, 1);

    manager.LevelUp();
    EXPECT_FALSE(manager.LevelLocked());
    EXPECT_EQ(manager.CurrentLevel(), 1);
    // Confirming brings in the new level's requirement at once, not only after a reload.
    EXPECT_EQ(invalidations.count, 2);
    // Level 1 needs 100 + 50 * 1 = 150.
    EXPECT_FLOAT_EQ(manager.CurrentLevelXp(), 150);
    manager.LevelUp();  // nothing waits any more
    EXPECT_EQ(manager.CurrentLevel(), 1);
    EXPECT_EQ(invalidations.count, 2);
    // With the lock gone experience collects again, starting from 0 and not from the 30 left over
    // or the 500 ignored.
    manager.AddXp(40);
    EXPECT_FLOAT_EQ(manager.CurrentXp(), 40);
}

TEST(IdleManager, ReachingTheRequirementByAnyMarginLeavesNoExperience) {
    // 100 meets the requirement exactly, so reaching it is enough. 10000 would cover several
    // levels, yet it too ends in a single lock with nothing carried over.
    for (float gain : {100.0f, 100.5f, 10000.0f}) {
        LevelEconomy economy;
        economy.Load(0);
        economy.manager->AddXp(gain);
        EXPECT_TRUE(economy.manager->LevelLocked()) << gain;
        EXPECT_EQ(economy.manager->CurrentXp(), 0) << gain;
    }
}

TEST(IdleManager, MaximumLevelStopsExperienceOnlyWhenPositiveAndReached) {
    struct Case {
        int maxLevel, level;
        bool collects;
    };
    // A maximum of -1 or 0 means no limit. With a maximum of 5, level 4 still collects and level 5
    // does not.
    for (const Case& c : std::vector<Case>{{-1, 7, true}, {0, 7, true}, {5, 4, true}, {5, 5, false}}) {
        LevelEconomy economy;
        economy.Load(c.level, c.maxLevel);
        // 10 is far below what these levels need (300 at level 4, 450 at level 7), so no level-up
        // can reset the experience and blur the result.
        economy.manager->AddXp(10);
        EXPECT_EQ(economy.manager->CurrentXp(), c.collects ? 10 : 0) << c.maxLevel << " " << c.level;
    }
}

TEST(IdleManager, GameSpeedIsTheCappedProductOfItsModifiersUnlessFastForwarding) {
    struct Case {
        std::vector<float> modifiers;
        float base;
        bool fastForward;
        float expected;
    };
    // No modifiers give 1, 2 * 3 gives 6, and a base of 1.5 makes that 9. 4 * 4 would be 16 but is
    // held at 10. Fast-forward ignores the modifiers: even 0.5 gives 10.
    const std::vector<Case> cases = {
        {{}, 1, false, 1},        {{2, 3}, 1, false, 6}, {{4, 4}, 1, false, 10},
        {{2, 3}, 1.5f, false, 9}, {{4, 4}, 1, true, 10}, {{0.5f}, 1, true, 10},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<platform::Ref<UpgradeModifierController>> modifiers;
        for (float value : c.modifiers)
            modifiers.emplace_back(FixedModifier(engine, value));
        IdleManager& manager = Build<IdleManager>(engine.GetScene(), "Idle", [&](IdleManager& m) {
            m.speedMultipliers = modifiers;
            m.baseSpeedMultiplier = c.base;
        });
        manager.SetFastForward(c.fastForward);
        EXPECT_FLOAT_EQ(manager.CurrentSpeed(), c.expected) << c.modifiers.size() << " " << c.fastForward;
    }
}

TEST(IdleManager, FastForwardIsNotCapped) {
    Engine engine;
    IdleManager& manager = Build<IdleManager>(engine.GetScene(), "Idle",
                                              [](IdleManager& m) { m.fastForwardSpeedMultiplier = 25; });
    // The product of modifiers stops at 10, but the fast-forward speed is used as set, here 25.
    manager.SetFastForward(true);
    EXPECT_EQ(manager.CurrentSpeed(), 25);
}

TEST(IdleManager, TweensRunAtGameSpeedEveryFrameWhileTheEngineClockStaysAtOne) {
    Engine engine;
    UpgradeModifierController& two = FixedModifier(engine, 2);
    UpgradeModifierController& three = FixedModifier(engine, 3);
    IdleManager& manager = Build<IdleManager>(engine.GetScene(), "Idle", [&](IdleManager& m) {
        m.speedMultipliers = {&two, &three};
    });
    // The tween speed is read after a step, since the manager hands it over as frames run. 2 * 3
    // gives 6.
    engine.Step();
    EXPECT_EQ(platform::Tweens().TimeScale(), 6);
    manager.SetFastForward(true);
    engine.Step();
    EXPECT_EQ(platform::Tweens().TimeScale(), 10);
    manager.SetFastForward(false);
    // The modifier changes while the game runs, and the next frame must pick it up without any
    // call on the manager: 2 * 4 gives 8.
    three.SetBaseModifier(4);
    engine.Step();
    EXPECT_EQ(platform::Tweens().TimeScale(), 8);
    // Game speed must not leak into the engine clock, or whatever runs on that clock would speed
    // up too.
    EXPECT_EQ(engine.GetClock().TimeScale(), 1);
}

TEST(IdleManager, ScaledTimesAndDelaysFollowTheGameSpeed) {
    Engine engine;
    UpgradeModifierController& two = FixedModifier(engine, 2);
    UpgradeModifierController& three = FixedModifier(engine, 3);
    IdleManager& manager =
        Build<IdleManager>(engine.GetScene(), "Idle", [&](IdleManager& m) { m.speedMultipliers = {&two}; });
    // At speed 2 a delay is divided and a time multiplied: a delay of 2 becomes 1, and 1.5 with an
    // extra factor of 3 becomes 1.5 * 2 * 3 = 9.
    EXPECT_EQ(Extensions::ScaledDelay(2), 1);
    EXPECT_EQ(Extensions::ScaledTime(1.5f, 3), 9);
    EXPECT_EQ(Extensions::ScaledTime(1, &three), 6);
    // A null modifier counts as a factor of 1, leaving just the game speed.
    EXPECT_EQ(Extensions::ScaledTime(1, nullptr), 2);
    // The extra modifier divides a delay as well: 12 / (2 * 3) = 2.
    EXPECT_EQ(Extensions::ScaledDelay(12, &three), 2);
    manager.SetFastForward(true);
    EXPECT_EQ(Extensions::ScaledTime(1), 10);

    // Once the manager is gone (as while the scene shuts down) the game runs at its normal speed.
    engine.GetScene().Destroy(manager);
    // Destroy is followed by a frame before the instance is expected to be null.
    engine.Step();
    ASSERT_EQ(IdleManager::Instance(), nullptr);
    EXPECT_EQ(Extensions::ScaledTime(1), 1);
    EXPECT_EQ(Extensions::ScaledDelay(2), 2);
}

TEST(IdleManager, MoneyIsTheFirstCurrency) {
    LevelEconomy economy;
    IdleManager& manager = *economy.manager;
    EXPECT_EQ(manager.MainCurrency(), economy.money);
    manager.AddMoney(30);
    // A balance equal to the price is enough, while half a unit more is not.
    EXPECT_TRUE(manager.HasEnoughMoney(30));
    EXPECT_FALSE(manager.HasEnoughMoney(30.5f));
    // A refused removal takes nothing, which is why the full 30 can still be removed next.
    EXPECT_FALSE(manager.TryRemoveMoney(31));
    EXPECT_TRUE(manager.TryRemoveMoney(30));
    EXPECT_EQ(manager.CurrentMoney(), 0);
}

TEST(IdleManager, WithoutCurrenciesMoneyOperationsDoNothing) {
    Engine engine;
    IdleManager& manager = Build<IdleManager>(engine.GetScene(), "Idle");
    manager.AddMoney(5);
    EXPECT_EQ(manager.MainCurrency(), nullptr);
    EXPECT_EQ(manager.CurrentMoney(), 0);
    // With no currency even removing 0 fails, although a currency controller accepts it.
    EXPECT_FALSE(manager.TryRemoveMoney(0));
}

TEST(IdleManager, FindsCurrenciesAndUpgradesOrAnswersNothing) {
    Engine engine;
    CurrencyData gemsData;
    CurrencyData otherData;
    CurrencyController& money =
        Build<CurrencyController>(engine.GetScene(), "Money", [](auto& c) { c.id = "money"; });
    CurrencyController& gems = Build<CurrencyController>(engine.GetScene(), "Gems", [&](auto& c) {
        c.id = "gems";
        c.currencyData = &gemsData;
    });
    UpgradeController& speed =
        Build<UpgradeController>(engine.GetScene(), "Speed", [](auto& u) { u.id = "player_walking_speed"; });
    IdleManager& manager = Build<IdleManager>(engine.GetScene(), "Idle", [&](IdleManager& m) {
        m.currencies = {&money, &gems};
        m.upgrades = {&speed};
    });

    EXPECT_EQ(manager.GetCurrency("gems"), &gems);
    // The lookup compares the id, including its case. "Gems" is only the name of the scene object.
    EXPECT_EQ(manager.GetCurrency("Gems"), nullptr);
    EXPECT_EQ(manager.GetCurrency(gemsData), &gems);
    // This asset was given to no controller, so there is nothing to find.
    EXPECT_EQ(manager.GetCurrency(otherData), nullptr);

    UpgradeController* found = nullptr;
    EXPECT_TRUE(manager.TryGetUpgrade("player_walking_speed", found));
    EXPECT_EQ(found, &speed);
    // The pointer still holds the upgrade found before. A failed search must clear it, so that a
    // caller cannot go on using the old result.
    EXPECT_FALSE(manager.TryGetUpgrade("player_hunting_level", found));
    EXPECT_EQ(found, nullptr);
}

TEST(IdleManager, SaleAndLevelRewardPayTheProductsCurrentPrice) {
    LevelEconomy economy;
    economy.Load(0);
    ProductController& creature =
        Build<ProductController>(economy.engine.GetScene(), "Creature", [](auto& p) {
            p.basePrice = 25;
            p.xp = 40;
        });
    // A frame passes before the product's price is used.
    economy.engine.Step();
    IdleManager& manager = *economy.manager;
    ProductController* sold = nullptr;
    manager.onSale.AddListener([&](ProductController* product) { sold = product; });

    // The sale reports the product to listeners, pays its price of 25 and adds its 40 experience,
    // which stays below the 100 that would lock the level.
    EXPECT_TRUE(manager.MakeSale(creature));
    EXPECT_EQ(sold, &creature);
    EXPECT_EQ(manager.CurrentMoney(), 25);
    EXPECT_EQ(manager.CurrentXp(), 40);

    manager.AddLevelUpReward();  // no reward product yet
    EXPECT_EQ(manager.CurrentMoney(), 25);
    manager.levelReward = &creature;
    EXPECT_EQ(manager.CurrentLevelReward(), 25);
    // The reward is worth the product's current price, so 25 + 25 makes 50. It is paid on this
    // call, without a level-up having taken place.
    manager.AddLevelUpReward();
    EXPECT_EQ(manager.CurrentMoney(), 50);
}
