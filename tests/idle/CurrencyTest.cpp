/*
 * Checks how a currency balance moves between its controller, its data asset and the amounts that
 * pay into it. Each test builds a fresh economy, usually starting from 10, and lets one frame pass
 * before it counts events, so only the operation under test shows up. The tests keep three effects
 * apart: the new balance, the change events on controller and asset, and the mark on the saved
 * entity.
 */
#include "idle/CurrencyController.h"

#include <gtest/gtest.h>

#include <vector>

#include "idle/CurrencyData.h"
#include "idle/IdleManager.h"
#include "support/idle/IdleFixture.h"

using namespace IdleFramework;
using idletest::Build;

namespace {

// Money with its data asset under a saved entity, registered with an idle manager.
struct Money {
    idletest::SavedScene scene;
    CurrencyData data;
    CurrencyController* money = nullptr;
    idletest::Counter controllerEvents, dataEvents;

    explicit Money(float authored = 10) {
        // The scope lasts to the end of the constructor, so the controller and its manager belong
        // to one build.
        platform::Scene::BuildScope build(scene.Scene());
        money = &Build<CurrencyController>(
            scene.Scene(), "Money",
            [&](CurrencyController& c) {
                c.id = "money";
                c.prefix = "money";
                c.currencyData = &data;
                c.amount = authored;
            },
            scene.Parent());
        // This must follow the build above, because the lambda reads the money pointer that it
        // fills.
        Build<IdleManager>(scene.Scene(), "Idle", [this](IdleManager& m) { m.currencies = {money}; });
    }

    // After the first frame, with every mark and event so far forgotten.
    void Settle() {
        // The step comes first: the counters start to follow only afterwards, so they miss
        // whatever the first frame raises.
        scene.engine.Step();
        scene.ClearMark();
        controllerEvents.Follow(money->onInvalidate);
        dataEvents.Follow(data.onInvalidate);
    }
};

}  // namespace

TEST(Currency, RemovalNeverGoesBelowZeroAndMarksTheBalanceWhenItSucceeds) {
    struct Case {
        float remove;
        bool removed;
        float left;
        int events;
    };
    // From a balance of 10, removing 10 leaves 0 and removing 4 leaves 6, while 10.5 is refused
    // whole and leaves 10. Removing 0 succeeds but changes nothing, so it raises no event.
    for (const Case& c :
         std::vector<Case>{{10, true, 0, 1}, {4, true, 6, 1}, {10.5f, false, 10, 0}, {0, true, 10, 0}}) {
        Money economy;
        economy.Settle();
        EXPECT_EQ(economy.money->TryRemoveAmount(c.remove), c.removed) << c.remove;
        EXPECT_EQ(economy.money->Amount(), c.left) << c.remove;
        EXPECT_EQ(economy.data.Amount(), c.left) << c.remove;
        EXPECT_EQ(economy.controllerEvents.count, c.events) << c.remove;
        EXPECT_EQ(economy.dataEvents.count, c.events) << c.remove;
        // The mark follows success, not change: removing 0 marks the entity too.
        EXPECT_EQ(economy.scene.Marked(), c.removed) << c.remove;
    }
}

TEST(Currency, SettingTheSameBalanceRaisesNothingButStillMarksIt) {
    Money economy;
    economy.Settle();
    economy.money->SetAmount(10);
    EXPECT_EQ(economy.controllerEvents.count, 0);
    EXPECT_TRUE(economy.scene.Marked());
    EXPECT_TRUE(economy.scene.save.IsDirty());

    // 10 - 25 gives -15, where TryRemoveAmount would have refused.
    economy.money->AddAmount(-25);  // adding has no floor
    EXPECT_EQ(economy.money->Amount(), -15);
    EXPECT_EQ(economy.controllerEvents.count, 1);
}

TEST(Currency, AnAuthoredMinusOneStartsAtZero) {
    Money economy(-1);
    // No frame has run here, so the -1 is already replaced during the build.
    EXPECT_EQ(economy.money->Amount(), 0);
}

TEST(Currency, TheDataAssetMirrorsTheBalanceAndRaisesOnlyOnChange) {
    Money economy;
    economy.Settle();
    economy.money->Validate();  // nothing changed: the asset stays quiet, the controller does not
    EXPECT_EQ(economy.dataEvents.count, 0);
    EXPECT_EQ(economy.controllerEvents.count, 1);

    EXPECT_EQ(economy.data.Currency(), economy.money);
    // A removal can be asked of the asset as well: 10 - 3 leaves 7 and counts as one change.
    EXPECT_TRUE(economy.data.TryRemoveAmount(3));
    EXPECT_EQ(economy.data.Amount(), 7);
    EXPECT_EQ(economy.dataEvents.count, 1);
}

TEST(Currency, AnAmountPaysIntoItsCurrencyAndItsCloneCountsDownOnItsOwn) {
    Money economy;
    economy.Settle();
    Amount price;
    price.currencyData = &economy.data;
    price.amount = 40;
    // The clone has its own number but points at the same currency: it drops to 25 while the price
    // stays at 40.
    Amount copy = price.Clone();
    copy.amount -= 15;
    EXPECT_EQ(price.amount, 40);
    EXPECT_EQ(copy.currencyData, &economy.data);

    copy.AddToCurrency();
    EXPECT_EQ(economy.money->Amount(), 35);
    // Given an argument, Clone copies the other way, from the argument into this amount, so the
    // price goes from 40 to 25.
    price.Clone(copy);
    EXPECT_EQ(price.amount, 25);

    Amount nowhere;  // no currency: paying in does nothing
    nowhere.amount = 5;
    nowhere.AddToCurrency();
    EXPECT_EQ(economy.money->Amount(), 35);
}
