/*
 * Runs coin payouts in a live engine and checks which coins appear, when they appear and what they
 * credit. A CoinStage supplies the money, a controllable player and a coin template; a generator
 * placed on a scene object turns an amount into coins over simulated time, and the player's touch
 * or a sweep turns coins into money. The coins are read back through the static registry of
 * CollectibleController, which is shared by all stages, so each case builds its own stage and
 * counts from zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "idle/CurrencyController.h"
#include "land/LandBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "shop/CashierController.h"
#include "shop/CollectibleController.h"
#include "shop/LauncherCollectibleGenerator.h"
#include "shop/MoneyStackCollectibleGenerator.h"

using namespace platform;

namespace {

// Money, the player's character, and a coin template paying into the money.
struct CoinStage {
    // Members are built in this order and destroyed in reverse: the scene reference needs the
    // engine, the land needs the scene, and the coin template holds a pointer into the land's
    // assets, so it has to go before the land does.
    Engine engine;
    Scene& scene = engine.GetScene();
    LandBuilder land{scene};
    SceneObject* player = nullptr;
    Template coin;

    CoinStage() {
        // Layer names are static state outside the stage. They are cleared before being named here
        // and again in the destructor, so one stage's names do not carry over into the next.
        Layers::Reset();
        LandBuilder::NameLayers();
        land.Economy(0, 0);
        // The player starts far from the origin, so the coins dropped around there stay
        // uncollected until a test moves the player or sweeps them up.
        player = &land.Player({50, 0, 50});
        player->GetComponent<PlayerController>()->controllable = true;
        IdleFramework::CurrencyData* money = &land.Assets().money;
        // The lambda runs for each coin made, long after this constructor has returned, so it
        // captures the money pointer by value rather than anything local by reference.
        coin = Template("Coin", [money](SceneObject& root) {
            auto& volume = root.AddComponent<SphereCollider>();
            volume.SetRadius(0.5f);
            volume.SetIsTrigger(true);
            auto& collectible = root.AddComponent<CollectibleController>();
            collectible.amount.currencyData = money;
            collectible.amount.amount = 1;
        });
        engine.Step();
    }
    ~CoinStage() { Layers::Reset(); }

    // Adds a generator of type G to the object and gives it the coin template before the build
    // scope closes, so the component is never seen in the running scene without its template.
    template <typename G>
    G& Generator(SceneObject& object) {
        Scene::BuildScope build(scene);
        auto& generator = object.AddComponent<G>();
        generator.collectibleTemplate = coin;
        return generator;
    }

    // Lists the amounts of the registered coins in registry order, which the tests compare with
    // the order of payment. Coins already flown in and destroyed are absent, so this is not a
    // record of everything paid.
    static std::vector<float> Values() {
        std::vector<float> values;
        for (const auto& entry : CollectibleController::Registered())
            values.push_back(entry->Amount().amount);
        return values;
    }
    float Money() const { return land.Money().Amount(); }
};

// Sets the number only; the currency comes from the coin template, not from the amount handed to
// the generator.
IdleFramework::Amount Of(float number) {
    IdleFramework::Amount amount;
    amount.amount = number;
    return amount;
}

}  // namespace

TEST(Collectibles, AnAmountIsPaidOutInChunksOfPowersOfTen) {
    struct Case {
        float amount;
        std::vector<float> coins;
    };
    // 250 ends on a pending 10, which is paid in ones like any amount of at most 10.
    std::vector<float> twoHundredFifty{100, 100, 10, 10, 10, 10};
    twoHundredFifty.resize(16, 1.0f);
    // Each coin is the largest power of ten strictly below what is pending: 250 gives 100 and 100,
    // the remaining 50 gives four tens, and the last 10 gives ten ones, 16 coins in all. At 11 a
    // ten comes first and leaves 1. Below one the remainder is a coin itself, as in 7.5, while
    // 12.5, a fraction above 10, comes as a single coin.
    for (const Case& c : std::vector<Case>{{250, twoHundredFifty},
                                           {10, std::vector<float>(10, 1.0f)},
                                           {11, {10, 1}},
                                           {7.5f, {1, 1, 1, 1, 1, 1, 1, 0.5f}},
                                           {12.5f, {12.5f}}}) {
        SCOPED_TRACE(c.amount);
        CoinStage stage;
        auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
        generator.GenerateAmount(Of(c.amount));
        EXPECT_EQ(CoinStage::Values().size(), 1u) << "the first coin comes at once";
        stage.engine.RunFor(0.1);
        EXPECT_EQ(CoinStage::Values().size(), 1u);
        stage.engine.RunFor(0.2);
        // At 0.3 seconds the second coin, due at 0.2, is out. The minimum covers 12.5, which has
        // no second coin.
        EXPECT_EQ(CoinStage::Values().size(), std::min<size_t>(2, c.coins.size()));
        // The last of n coins is due 0.2 * (n - 1) seconds after the first. For 16 coins that is
        // 3.0 seconds, and this run ends at 3.5.
        stage.engine.RunFor(0.2 * static_cast<double>(c.coins.size()));
        EXPECT_EQ(CoinStage::Values(), c.coins);
        EXPECT_FALSE(generator.IsGenerating());
        EXPECT_EQ(generator.PendingAmount(), 0);
    }
}

TEST(Collectibles, AnAmountHandedInWhilePayingOutJoinsThePendingOne) {
    CoinStage stage;
    auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
    generator.GenerateAmount(Of(30));
    stage.engine.RunFor(0.1);
    generator.GenerateAmount(Of(5));
    // The first 10 of the 30 has already left, so 20 + 5 = 25 is pending. A second routine would
    // have dropped a coin at once and made the count below 2.
    EXPECT_EQ(generator.PendingAmount(), 25);
    EXPECT_EQ(CoinStage::Values().size(), 1u) << "no second routine starts";
    stage.engine.RunFor(0.2);
    EXPECT_EQ(CoinStage::Values().size(), 2u) << "and the pause stays 0.2 seconds";
    stage.engine.RunFor(2);
    // The joined 25 is split as one amount: 10 leaves 15, 10 leaves 5, and the 5 comes in ones.
    // Unjoined, the 30 would have ended in ones after its second ten.
    EXPECT_EQ(CoinStage::Values(), (std::vector<float>{10, 10, 10, 1, 1, 1, 1, 1}));

    // An idle generator starts again for the next amount.
    generator.GenerateAmount(Of(2));
    EXPECT_EQ(CoinStage::Values().size(), 9u);
}

TEST(Collectibles, ACoinCreditsItsAmountExactlyOnceAndNotInItsFirstSecond) {
    CoinStage stage;
    auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
    generator.GetTransform().SetPosition({3, 0.5f, 0});
    generator.GenerateAmount(Of(7));
    stage.engine.RunFor(0.1);
    // Fatal on failure, because front() on an empty registry would be undefined.
    ASSERT_EQ(CoinStage::Values().size(), 1u);
    CollectibleController* coin = CollectibleController::Registered().front().Get();
    // The rest of the payment lands out of the player's reach.
    generator.GetTransform().SetPosition({-20, 0.5f, 0});
    int collects = 0;
    coin->OnCollect.AddListener([&](CollectibleController*, const CollectResourceEventArgs&) { ++collects; });

    // The player stands on the coin during its first second: nothing happens.
    stage.player->GetTransform().SetPosition({3, 0, 0});
    // The coin is about 0.6 seconds old after this run, still inside its first second.
    stage.engine.RunFor(0.5);
    EXPECT_FALSE(coin->Collected());
    EXPECT_EQ(stage.Money(), 0);

    // Once its volume is on, touching it flies it in.
    stage.player->GetTransform().SetPosition({50, 0, 50});
    // This brings the coin to about 1.2 seconds with the player away, so the touch that follows
    // begins after the volume is on.
    stage.engine.RunFor(0.6);
    stage.player->GetTransform().SetPosition({3, 0, 0});
    stage.engine.RunFor(0.1);
    ASSERT_TRUE(coin->Collected());
    // The raw pointer dangles once the coin is destroyed, so its end is observed through this Ref,
    // which then tests false.
    Ref<CollectibleController> alive(coin);
    // A second collect while the coin is already flying in must neither credit it again nor raise
    // OnCollect again.
    coin->Collect(stage.player->GetTransform());
    stage.engine.RunFor(0.5);
    EXPECT_FALSE(alive) << "gone after its fly-in";
    EXPECT_EQ(stage.Money(), 1);
    EXPECT_EQ(collects, 1);

    // The rest of the payment, swept up at once, credits each coin once.
    stage.engine.RunFor(1.5);
    stage.player->GetTransform().SetPosition({50, 0, 50});
    CollectibleController::CollectAll(stage.player->GetTransform());
    // The repeated sweep meets coins already on their way; the total stays 1 + 6 = 7 only if they
    // ignore it.
    CollectibleController::CollectAll(stage.player->GetTransform());
    stage.engine.RunFor(0.5);
    EXPECT_EQ(stage.Money(), 7);
    EXPECT_TRUE(CollectibleController::Registered().empty());
}

TEST(Collectibles, CoinsJumpOntoTheLeastFilledMoneySlot) {
    struct Case {
        int first;
        int second;
        int chosen;
        float height;
    };
    // A coin lands 0.15 above the slot for each coin already there: 3 give 0.45 and 2 give 0.3.
    // With equal counts the earlier slot wins.
    for (const Case& c : std::vector<Case>{{3, 3, 0, 0.45f}, {3, 2, 1, 0.3f}}) {
        SCOPED_TRACE(c.chosen);
        CoinStage stage;
        SceneObject& counter = stage.scene.CreateObject("Cashier");
        SceneObject& line = stage.scene.CreateObject("Line");
        line.GetTransform().SetPosition({4, 0, 0});
        std::vector<SceneObject*> slots;
        for (int filled : {c.first, c.second}) {
            slots.push_back(&stage.scene.CreateObject("Slot", &counter.GetTransform()));
            slots.back()->GetTransform().SetLocalPosition({static_cast<float>(slots.size()), 0, 0});
            // The old coins are bare child objects without a CollectibleController, so a slot's
            // fill is its number of children and the registry holds just the new coin.
            for (int i = 0; i < filled; ++i)
                stage.scene.CreateObject("Old coin", &slots.back()->GetTransform());
        }
        {
            Scene::BuildScope build(stage.scene);
            auto& cashier = counter.AddComponent<CashierController>();
            cashier.customerLine = &line;
            for (SceneObject* slot : slots)
                cashier.moneyStack.emplace_back(slot);
        }
        auto& generator = stage.Generator<MoneyStackCollectibleGenerator>(counter);
        stage.engine.Step();

        generator.GenerateAmount(Of(1));
        CollectibleController* coin = CollectibleController::Registered().back().Get();
        // The coin belongs to its slot as soon as it is made, before the jump ends, so the local
        // position checked later is relative to that slot.
        EXPECT_EQ(coin->GetTransform().Parent(), &slots[c.chosen]->GetTransform());
        stage.engine.RunFor(0.6);
        EXPECT_NEAR(coin->GetTransform().LocalPosition().y, c.height, 1e-5f);
        EXPECT_NEAR(coin->GetTransform().LocalPosition().x, 0, 1e-5f);
    }
}
