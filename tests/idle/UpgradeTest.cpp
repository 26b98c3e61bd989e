/*
 * Exercises how an upgrade works out its price, level and unlocked state, alone or against a base
 * upgrade, and what a purchase changes. Hierarchy sets up a base, a dependent upgrade, money and
 * an idle manager, while Single sets up one upgrade with none of these around it. Settings go in
 * through callbacks before the first engine step, and changes after that step go through the
 * setters, which have to bring the computed values up to date. The table-driven tests build a
 * fresh scene for each row, so no level or money carries over.
 */
#include "idle/UpgradeController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeData.h"
#include "support/idle/IdleFixture.h"

using namespace IdleFramework;
using idletest::Build;
using Inherit = UpgradeController::InheritPriceMethod;

namespace {

using Configure = std::function<void(UpgradeController&)>;

// A base upgrade and one hanging under it, built together as a scene file would build them, with
// money in an idle manager and a saved entity above everything.
struct Hierarchy {
    idletest::SavedScene scene;
    UpgradeController* base = nullptr;
    UpgradeController* upgrade = nullptr;
    CurrencyController* money = nullptr;

    // The two callbacks run after the defaults set here, so a test can override the prefix or the
    // base link. Money starts at 0 unless given, which is enough for tests that never buy.
    Hierarchy(const Configure& configureBase, const Configure& configureUpgrade, float startMoney = 0) {
        {
            // The scope closes before the engine steps, so all four objects exist and are linked
            // when the first frame runs.
            platform::Scene::BuildScope build(scene.Scene());
            money = &Build<CurrencyController>(
                scene.Scene(), "Money", [&](CurrencyController& c) { c.amount = startMoney; },
                scene.Parent());
            // Must come before the dependent upgrade, whose callback reads this pointer; until
            // Build returns, it is null.
            base = &Build<UpgradeController>(
                scene.Scene(), "Base",
                [&](UpgradeController& u) {
                    u.prefix = "base";
                    configureBase(u);
                },
                scene.Parent());
            upgrade = &Build<UpgradeController>(
                scene.Scene(), "Upgrade",
                [&](UpgradeController& u) {
                    u.prefix = "upgrade";
                    u.baseUpgrade = base;
                    configureUpgrade(u);
                },
                scene.Parent());
            // Comes last because its lists copy the pointers assigned above. An earlier place
            // would hand it null entries.
            Build<IdleManager>(scene.Scene(), "Idle", [this](IdleManager& m) {
                m.currencies = {money};
                m.upgrades = {base, upgrade};
            });
        }
        // Gives the components their first frame, so a test reads started values as soon as the
        // constructor returns.
        scene.engine.Step();
    }
};

// The returned reference points into the caller's scene, so it is good only as long as that scene
// lives.
UpgradeController& Single(idletest::SavedScene& scene, const Configure& configure) {
    UpgradeController& upgrade =
        Build<UpgradeController>(scene.Scene(), "Upgrade", configure, scene.Parent());
    scene.engine.Step();
    return upgrade;
}

}  // namespace

// By value, each level adds the increase: 100 + 4 * 50 = 300. By percent, each level multiplies by
// one plus the increase: 100 * 1.5 * 1.5 = 225. The last row, 50 * 1.35 = 67.5, gives 68, so the
// fraction is rounded and not simply cut off.
TEST(Upgrade, PricesGrowByValueOrByPercentPerLevel) {
    struct Case {
        IncreaseMethod method;
        float basePrice, increase;
        int level;
        float price;
    };
    const std::vector<Case> cases = {
        {IncreaseMethod::Value, 100, 50, 0, 100},
        {IncreaseMethod::Value, 100, 50, 1, 150},
        {IncreaseMethod::Value, 100, 50, 4, 300},
        {IncreaseMethod::Percent, 100, 0.5f, 0, 100},
        {IncreaseMethod::Percent, 100, 0.5f, 1, 150},
        {IncreaseMethod::Percent, 100, 0.5f, 2, 225},
        // 15.20875 is rounded to whole coins.
        {IncreaseMethod::Percent, 10, 0.15f, 3, 15},
        {IncreaseMethod::Percent, 50, 0.35f, 1, 68},
    };
    for (const Case& c : cases) {
        idletest::SavedScene scene;
        UpgradeController& upgrade = Single(scene, [&](UpgradeController& u) {
            u.increaseMethod = c.method;
            u.basePrice = c.basePrice;
            u.priceIncrease = c.increase;
        });
        // Set after the first step and not in the callback, so the price has to be worked out
        // again from the new level.
        upgrade.SetLevel(c.level);
        EXPECT_FLOAT_EQ(upgrade.CurrentPrice(), c.price)
            << c.basePrice << " " << c.increase << " " << c.level;
        // The starting price must stay the same at any level; only the current price grows.
        EXPECT_FLOAT_EQ(upgrade.CurrentBasePrice(), c.basePrice);
    }
}

// The inherited price is the base's current price (80) or its base price (50), changed by the
// increase. Percent here is a plain factor, 80 * 2 = 160, unlike the per-level percentage, where
// 0.5 means half as much again. Value adds: 80 + 2 = 82.
TEST(Upgrade, StartingPriceInheritedFromTheBase) {
    struct Case {
        Inherit inherit;
        IncreaseMethod method;
        float increase, startingPrice;
    };
    // The base: base price 50, 10 more per level, at level 3, so its current price is 80.
    const std::vector<Case> cases = {
        {Inherit::CurrentPrice, IncreaseMethod::Percent, 2, 160},
        {Inherit::CurrentPrice, IncreaseMethod::Value, 2, 82},
        {Inherit::BasePrice, IncreaseMethod::Percent, 2, 100},
        {Inherit::BasePrice, IncreaseMethod::Value, 2, 52},
        {Inherit::None, IncreaseMethod::Percent, 2, 7},
    };
    for (const Case& c : cases) {
        Hierarchy hierarchy(
            [](UpgradeController& base) {
                base.basePrice = 50;
                // The increase method is left at its default, which adds: 50 + 3 * 10 = 80.
                base.priceIncrease = 10;
                base.level = 3;
            },
            [&](UpgradeController& u) {
                // A price of its own that no inheriting row can produce; it shows up only in the
                // row with Inherit::None.
                u.basePrice = 7;
                u.inheritPriceMethod = c.inherit;
                u.baseUpgradeIncreaseMethod = c.method;
                u.baseUpgradeIncrease = c.increase;
            });
        // Stops the test if the base is wrong, since the expected prices below are all derived
        // from it or meant to differ from it.
        ASSERT_EQ(hierarchy.base->CurrentPrice(), 80);
        EXPECT_EQ(hierarchy.upgrade->CurrentBasePrice(), c.startingPrice)
            << static_cast<int>(c.inherit) << " " << static_cast<int>(c.method);
        // The upgrade has bought no level yet, so its current price equals its starting price.
        EXPECT_EQ(hierarchy.upgrade->CurrentPrice(), c.startingPrice);
    }
}

// After the first step only the base is changed, and nothing is called on the dependant. Its
// price, level and unlocked state must still follow.
TEST(Upgrade, DependantsFollowEveryValidationOfTheirBase) {
    Hierarchy hierarchy([](UpgradeController& base) { base.basePrice = 80; },
                        [](UpgradeController& u) {
                            u.inheritPriceMethod = Inherit::CurrentPrice;
                            u.inheritLevel = true;
                            u.unlocksAtBaseUpgradeLevel = 1;
                        });
    // The base is at level 0 and level 1 is needed.
    EXPECT_FALSE(hierarchy.upgrade->Unlocked());
    hierarchy.base->SetBasePrice(100);
    hierarchy.base->SetLevel(1);
    // The base now costs 100; the 1 on top comes from default settings that this test leaves
    // alone.
    EXPECT_EQ(hierarchy.upgrade->CurrentBasePrice(), 101);
    EXPECT_EQ(hierarchy.upgrade->CurrentLevel(), 1);
    EXPECT_TRUE(hierarchy.upgrade->Unlocked());
}

// With inheritance, the current level is the upgrade's own plus the base's, 2 + 3 = 5, while the
// relative level stays 2. A maximum of 4 cuts the sum to 4 and leaves the relative level alone; a
// maximum of 1 cuts both to 1. Neither -1 nor 0 limits the levels.
TEST(Upgrade, InheritedLevelsAddTheBasesLevelWithinTheMaximum) {
    struct Case {
        bool inheritLevel;
        int maxLevel, currentLevel, relativeLevel;
    };
    for (const Case& c : std::vector<Case>{
             {true, -1, 5, 2}, {true, 0, 5, 2}, {true, 4, 4, 2}, {true, 1, 1, 1}, {false, -1, 2, 2}}) {
        Hierarchy hierarchy([](UpgradeController& base) { base.level = 3; },
                            [&](UpgradeController& u) {
                                u.level = 2;
                                u.inheritLevel = c.inheritLevel;
                                u.maxLevel = c.maxLevel;
                            });
        EXPECT_EQ(hierarchy.upgrade->CurrentLevel(), c.currentLevel) << c.inheritLevel << " " << c.maxLevel;
        EXPECT_EQ(hierarchy.upgrade->CurrentRelativeLevel(), c.relativeLevel)
            << c.inheritLevel << " " << c.maxLevel;
    }
}

// With UnlockMethod::Level the base must reach the needed level, and -1 asks nothing of it. With
// UnlockMethod::MaxLevel the base must reach its own maximum: 4 of 5 is locked, 5 of 5 is open.
// The upgrade's own flag must be set as well, so a base at level 9 does not open an upgrade whose
// flag is off.
TEST(Upgrade, UnlockRulesAgainstTheBase) {
    struct Case {
        UnlockMethod method;
        int needed, baseMaxLevel, baseLevel;
        bool unlockedSelf, unlocked;
    };
    const std::vector<Case> cases = {
        {UnlockMethod::Level, -1, -1, 0, true, true},    {UnlockMethod::Level, 3, -1, 2, true, false},
        {UnlockMethod::Level, 3, -1, 3, true, true},     {UnlockMethod::Level, -1, -1, 9, false, false},
        {UnlockMethod::MaxLevel, -1, 5, 4, true, false}, {UnlockMethod::MaxLevel, -1, 5, 5, true, true},
    };
    for (const Case& c : cases) {
        Hierarchy hierarchy(
            [&](UpgradeController& base) {
                base.maxLevel = c.baseMaxLevel;
                base.level = c.baseLevel;
            },
            [&](UpgradeController& u) {
                u.unlocksAtBaseUpgradeLevelMethod = c.method;
                u.unlocksAtBaseUpgradeLevel = c.needed;
                u.unlocked = c.unlockedSelf;
            });
        EXPECT_EQ(hierarchy.upgrade->Unlocked(), c.unlocked)
            << static_cast<int>(c.method) << " " << c.needed << " " << c.baseLevel;
    }
}

// Exactly the price is enough, and 9.5 against 10 is not. With a maximum of 3, level 2 may still
// be raised but level 3 may not, whatever the money. A maximum of -1 sets no limit, while 0
// refuses the purchase, although 0 does not cap the levels in the inheritance test above.
TEST(Upgrade, BuyingNeedsMoneyRoomBelowTheMaximumAndAnUnlock) {
    struct Case {
        int maxLevel, level;
        float money;
        bool unlocked, canUpgrade;
    };
    // Every level costs 10.
    const std::vector<Case> cases = {
        {-1, 10, 10, true, true}, {0, 0, 10, true, false},   {3, 3, 1000, true, false},
        {3, 2, 10, true, true},   {3, 2, 9.5f, true, false}, {-1, 0, 10, false, false},
    };
    for (const Case& c : cases) {
        Hierarchy hierarchy([](UpgradeController&) {},
                            [&](UpgradeController& u) {
                                u.basePrice = 10;
                                u.maxLevel = c.maxLevel;
                                u.level = c.level;
                                u.unlocked = c.unlocked;
                            },
                            c.money);
        EXPECT_EQ(hierarchy.upgrade->CanUpgrade(), c.canUpgrade)
            << c.maxLevel << " " << c.level << " " << c.money;
    }
}

// The 22 coins cover the first level at 10 and leave 12, which is short of the second at 10 + 5 =
// 15. The second attempt must therefore change nothing.
TEST(Upgrade, APurchaseSpendsTheMoneyRaisesTheLevelAndMarksItForSaving) {
    Hierarchy hierarchy([](UpgradeController&) {},
                        [](UpgradeController& u) {
                            u.basePrice = 10;
                            u.priceIncrease = 5;
                        },
                        22);
    UpgradeController& upgrade = *hierarchy.upgrade;
    std::vector<UpgradeController*> bought;
    upgrade.onUpgrade.AddListener([&](UpgradeController* u) { bought.push_back(u); });
    // Drops any mark left by building the scene, so the mark found later can only come from the
    // purchase.
    hierarchy.scene.ClearMark();

    upgrade.Upgrade();
    EXPECT_EQ(upgrade.Level(), 1);
    EXPECT_EQ(upgrade.CurrentPrice(), 15);
    EXPECT_EQ(hierarchy.money->Amount(), 12);
    // The event is raised once and passes the upgrade that was bought.
    EXPECT_EQ(bought, std::vector<UpgradeController*>{&upgrade});
    EXPECT_TRUE(hierarchy.scene.Marked());

    upgrade.Upgrade();  // 12 is not enough for 15
    EXPECT_EQ(upgrade.Level(), 1);
    EXPECT_EQ(hierarchy.money->Amount(), 12);
    EXPECT_EQ(bought.size(), 1u);
}

TEST(Upgrade, TheDataAssetMirrorsTheComputedValuesAndSuppliesTitleAndIcon) {
    idletest::SavedScene scene;
    UpgradeData data;
    data.title = "Walking speed";
    idletest::Counter changes;
    // Follows the asset before the upgrade exists, so changes made during start-up are counted
    // too. The checks below compare against a count taken after that.
    changes.Follow(data.onInvalidate);
    UpgradeController& upgrade = Single(scene, [&](UpgradeController& u) {
        u.title = "unused";
        u.upgradeData = &data;
        u.basePrice = 100;
        u.priceIncrease = 50;
    });
    EXPECT_EQ(upgrade.Title(), "Walking speed");
    EXPECT_EQ(data.CurrentPrice(), 100);
    const int afterStart = changes.count;
    // Validating with nothing changed must not notify, or followers of the asset would refresh for
    // no reason.
    upgrade.Validate();
    EXPECT_EQ(changes.count, afterStart);
    // Level and price both change, to 2 and 100 + 2 * 50 = 200, yet the asset notifies only once
    // for the two.
    upgrade.SetLevel(2);
    EXPECT_EQ(data.CurrentLevel(), 2);
    EXPECT_EQ(data.CurrentPrice(), 200);
    EXPECT_EQ(changes.count, afterStart + 1);
}
