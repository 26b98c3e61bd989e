/*
 * Checks how a sum of money is paid out as coins and how those coins are collected. A generator
 * takes an amount and spawns coins over time; a coin credits its amount when it is collected, and
 * a copy of its icon can fly to the overlay's counter. CoinStage supplies the engine, the money, a
 * distant player and the coin template, and the tests read the coins back from the static registry
 * in CollectibleController. Layer names are static too, so a stage resets them on the way in and
 * out, and stages must not overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/MainOverlay.h"
#include "foundation/Seam.h"
#include "idle/CurrencyController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "player/PlayerController.h"
#include "shop/CashierController.h"
#include "shop/CollectibleController.h"
#include "shop/LauncherCollectibleGenerator.h"
#include "shop/MoneyStackCollectibleGenerator.h"
#include "support/land/LandBuilder.h"

using namespace platform;

namespace {

// Money, the player's character, and a coin template paying into the money.
struct CoinStage {
    // The order matters: scene refers into engine and land is built on scene, so engine must be
    // constructed first and destroyed last.
    Engine engine;
    Scene& scene = engine.GetScene();
    LandBuilder land{scene};
    SceneObject* player = nullptr;
    Template coin;

    CoinStage() {
        Layers::Reset();
        LandBuilder::NameLayers();
        land.Economy(0, 0);
        // Far from the spots where the tests drop coins, so none is touched until a test moves the
        // player.
        player = &land.Player({50, 0, 50});
        player->GetComponent<PlayerController>()->controllable = true;
        // Points into the assets that land owns, and the template's lambda keeps the pointer, so
        // coins made from it rely on this stage.
        IdleFramework::CurrencyData* money = &land.Assets().money;
        coin = Template("Coin", [money](SceneObject& root) {
            auto& volume = root.AddComponent<SphereCollider>();
            volume.SetRadius(0.5f);
            volume.SetIsTrigger(true);
            auto& collectible = root.AddComponent<CollectibleController>();
            collectible.amount.currencyData = money;
            // Only a starting value: the payout tests expect coins of 100, 0.5 or 1e12 from this
            // same template.
            collectible.amount.amount = 1;
        });
        engine.Step();
    }
    ~CoinStage() { Layers::Reset(); }

    template <typename G>
    G& Generator(SceneObject& object) {
        Scene::BuildScope build(scene);
        auto& generator = object.AddComponent<G>();
        generator.collectibleTemplate = coin;
        return generator;
    }

    static std::vector<float> Values() {
        std::vector<float> values;
        for (const auto& entry : CollectibleController::Registered())
            values.push_back(entry->Amount().amount);
        return values;
    }
    float Money() const { return land.Money().Amount(); }
};

// The overlay the coins' icons fly to: a canvas, a money counter, and one drawing per icon name.
struct OverlayStandIn : Component, MainOverlay {
    Ref<SceneObject> canvas;
    Ref<Image> counter;
    std::map<std::string, std::shared_ptr<Texture>> drawings;
    void UpdateMainUI() override {}
    void ActivateMaxUI(bool) override {}
    Transform* MainCanvas() const override { return canvas ? &canvas->GetTransform() : nullptr; }
    Image* MoneyIcon() const override { return counter.Get(); }
    // An unknown name gives null; find also keeps the lookup from adding an empty entry, which
    // operator[] would do.
    std::shared_ptr<Texture> IconPicture(const std::string& name) const override {
        const auto found = drawings.find(name);
        return found == drawings.end() ? nullptr : found->second;
    }
    // Offers itself as the MainOverlay through the seam for as long as it is enabled.
    void OnEnable() override { Seam<MainOverlay>::Fill(*this); }
    void OnDisable() override { Seam<MainOverlay>::Clear(*this); }
};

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
    // Six coins are listed and worth 240; the ten ones added here bring the list to 16 coins and
    // 250.
    twoHundredFifty.resize(16, 1.0f);
    for (const Case& c : std::vector<Case>{{250, twoHundredFifty},
                                           {10, std::vector<float>(10, 1.0f)},
                                           {11, {10, 1}},
                                           {7.5f, {1, 1, 1, 1, 1, 1, 1, 0.5f}},
                                           {12.5f, {12.5f}}}) {
        SCOPED_TRACE(c.amount);
        CoinStage stage;
        auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
        // The pending sum picks the coin: 250 gives 100 twice, then 50 gives tens down to the last
        // 10; 11 gives 10 and 1, 7.5 ends in a half, and 12.5, above 10 but not whole, comes as
        // one coin.
        generator.GenerateAmount(Of(c.amount));
        EXPECT_EQ(CoinStage::Values().size(), 1u) << "the first coin comes at once";
        // The checks fall at 0.1 and 0.3 seconds, between the coins due at 0, 0.2 and 0.4, so a
        // small shift in frame timing does not change the counts.
        stage.engine.RunFor(0.1);
        EXPECT_EQ(CoinStage::Values().size(), 1u);
        stage.engine.RunFor(0.2);
        EXPECT_EQ(CoinStage::Values().size(), std::min<size_t>(2, c.coins.size()));
        stage.engine.RunFor(0.2 * static_cast<double>(c.coins.size()));
        EXPECT_EQ(CoinStage::Values(), c.coins);
        EXPECT_FALSE(generator.IsGenerating());
        EXPECT_EQ(generator.PendingAmount(), 0);
    }
}

TEST(Collectibles, ALargeSumIsPaidOutInAFewCoinsThatAddUpToIt) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Nine coins for each of the seven significant digits a float holds.
    constexpr size_t kAtMost = 63;
    struct Case {
        std::vector<float> amounts;  // handed in one after the other
        // A double, because floats near 1e12 are 65536 apart and would swallow the extra 7 of the
        // fourth case.
        double total;                // what the coins add up to
        size_t mostCoins;
        std::vector<float> coins;  // when the exact coins are known
    };
    const Case cases[] = {
        {{1e12f}, 1e12f, 1, {1e12f}},
        {{1e15f}, 1e15f, 1, {1e15f}},
        {{2e11f}, 2e11f, 2, {1e11f, 1e11f}},
        // An amount handed in during a large payout is paid out too, not lost in the float's precision.
        {{1e12f, 7}, static_cast<double>(1e12f) + 7, 8, {1e12f, 1, 1, 1, 1, 1, 1, 1}},
        {{2.5e15f}, 2.5e15f, 7, {}},
        // 3.29999995e33 in the float: seven digits of it are 3300000, so 3 + 3 coins.
        {{3.3e33f}, 3.3e33f, 6, {}},
        {{kLargest}, kLargest, kAtMost, {}},
        // An infinity pays out the largest float, and NaN nothing, so the next amount still pays.
        {{std::numeric_limits<float>::infinity()}, kLargest, kAtMost, {}},
        {{std::numeric_limits<float>::quiet_NaN(), 25}, 25, 7, {10, 10, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        CoinStage stage;
        auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
        // No time passes between the amounts, so the 7 joins a payout already running, while the
        // 25 has to be paid although NaN came first.
        for (float amount : c.amounts)
            generator.GenerateAmount(Of(amount));
        // At most 63 pauses, 12.6 seconds, so a payout that does not end fails the assertion below
        // instead of hanging the test.
        for (size_t pause = 0; pause < kAtMost && generator.IsGenerating(); ++pause)
            stage.engine.RunFor(0.2);
        ASSERT_FALSE(generator.IsGenerating()) << "the payout ends";
        EXPECT_EQ(generator.PendingAmount(), 0);
        const std::vector<float> coins = CoinStage::Values();
        EXPECT_LE(coins.size(), c.mostCoins);
        if (!c.coins.empty()) {
            EXPECT_EQ(coins, c.coins);
        }
        // Only the last coin is rounded, to the float nearest what was left.
        const double paid = std::accumulate(coins.begin(), coins.end(), 0.0);
        const float total = static_cast<float>(c.total);
        // Half the gap to the next float below. At 1e12 that is 32768, so there the exact coin
        // list, not this sum, shows that the extra 7 was paid.
        EXPECT_LE(std::abs(paid - c.total), (total - std::nextafter(total, 0.0f)) / 2.0)
            << "paid " << paid << " in " << coins.size() << " coins";
    }
}

TEST(Collectibles, AnAmountHandedInWhilePayingOutJoinsThePendingOne) {
    CoinStage stage;
    auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
    generator.GenerateAmount(Of(30));
    stage.engine.RunFor(0.1);
    generator.GenerateAmount(Of(5));
    // 30 pays a 10 at once and leaves 20; the 5 makes it 25. From there two more tens leave 5,
    // which is paid in ones: eight coins in all.
    EXPECT_EQ(generator.PendingAmount(), 25);
    EXPECT_EQ(CoinStage::Values().size(), 1u) << "no second routine starts";
    stage.engine.RunFor(0.2);
    EXPECT_EQ(CoinStage::Values().size(), 2u) << "and the pause stays 0.2 seconds";
    stage.engine.RunFor(2);
    EXPECT_EQ(CoinStage::Values(), (std::vector<float>{10, 10, 10, 1, 1, 1, 1, 1}));

    // An idle generator starts again for the next amount.
    generator.GenerateAmount(Of(2));
    EXPECT_EQ(CoinStage::Values().size(), 9u);
}

TEST(Collectibles, ACoinCreditsItsAmountExactlyOnceAndNotInItsFirstSecond) {
    CoinStage stage;
    auto& generator = stage.Generator<LauncherCollectibleGenerator>(stage.scene.CreateObject("Launcher"));
    // Only the first of the seven ones lands here, since the generator moves away before the
    // second is due at 0.2 seconds.
    generator.GetTransform().SetPosition({3, 0.5f, 0});
    generator.GenerateAmount(Of(7));
    stage.engine.RunFor(0.1);
    ASSERT_EQ(CoinStage::Values().size(), 1u);
    CollectibleController* coin = CollectibleController::Registered().front().Get();
    // The rest of the payment lands out of the player's reach.
    generator.GetTransform().SetPosition({-20, 0.5f, 0});
    int collects = 0;
    coin->OnCollect.AddListener([&](CollectibleController*, const CollectResourceEventArgs&) { ++collects; });

    // The player stands on the coin during its first second: nothing happens.
    stage.player->GetTransform().SetPosition({3, 0, 0});
    stage.engine.RunFor(0.5);
    EXPECT_FALSE(coin->Collected());
    EXPECT_EQ(stage.Money(), 0);

    // Once its volume is on, touching it flies it in.
    stage.player->GetTransform().SetPosition({50, 0, 50});
    // Brings the coin's age to about 1.2 seconds, past the first second in which it ignores
    // touches.
    stage.engine.RunFor(0.6);
    stage.player->GetTransform().SetPosition({3, 0, 0});
    stage.engine.RunFor(0.1);
    ASSERT_TRUE(coin->Collected());
    // The raw pointer must not be used once the coin is destroyed; the Ref turns false instead.
    Ref<CollectibleController> alive(coin);
    // A second collect during the fly-in, which must neither credit nor raise OnCollect again.
    coin->Collect(stage.player->GetTransform());
    stage.engine.RunFor(0.5);
    EXPECT_FALSE(alive) << "gone after its fly-in";
    EXPECT_EQ(stage.Money(), 1);
    EXPECT_EQ(collects, 1);

    // The rest of the payment, swept up at once, credits each coin once.
    stage.engine.RunFor(1.5);
    stage.player->GetTransform().SetPosition({50, 0, 50});
    // The player is far off, so the sweep does not depend on touch. The second call meets coins
    // already in flight and must add nothing: 1 + 6 = 7.
    CollectibleController::CollectAll(stage.player->GetTransform());
    CollectibleController::CollectAll(stage.player->GetTransform());
    stage.engine.RunFor(0.5);
    EXPECT_EQ(stage.Money(), 7);
    EXPECT_TRUE(CollectibleController::Registered().empty());
}

TEST(Collectibles, CoinsJumpOntoTheLeastFilledMoneySlot) {
    // first and second are the coins already in each slot. A new coin rests at 0.15 times that
    // count, 3 giving 0.45 and 2 giving 0.3, and a tie goes to the first slot.
    struct Case {
        int first;
        int second;
        int chosen;
        float height;
    };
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
            for (int i = 0; i < filled; ++i)
                stage.scene.CreateObject("Old coin", &slots.back()->GetTransform());
        }
        {
            // The inner block closes this scope, with customerLine and moneyStack filled, before
            // Generator opens its own.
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
        EXPECT_EQ(coin->GetTransform().Parent(), &slots[c.chosen]->GetTransform());
        stage.engine.RunFor(0.6);
        EXPECT_NEAR(coin->GetTransform().LocalPosition().y, c.height, 1e-5f);
        EXPECT_NEAR(coin->GetTransform().LocalPosition().x, 0, 1e-5f);
    }
}

// The copy that flies to the money counter shows the coin's currency icon, not a bare square.
TEST(Collectibles, TheIconFlyingToTheCounterIsTheCurrencysIcon) {
    CoinStage stage;
    // The name links currency and picture: it must match the key used in overlay.drawings below.
    stage.land.Assets().money.icon = "coin";
    stage.scene.CreateObject("Camera").AddComponent<Camera>();
    Canvas& screen = ui::CreateCanvas(stage.scene, "Screen");
    auto& overlay = stage.scene.CreateObject("Overlay").AddComponent<OverlayStandIn>();
    overlay.canvas = &screen.GetSceneObject();
    overlay.counter =
        &ui::CreateRect(screen.GetTransform(), "Counter").GetSceneObject().AddComponent<Image>();
    const auto coinDrawing = std::make_shared<Texture>(4, 4, 4);
    overlay.drawings["coin"] = coinDrawing;
    stage.engine.Step();

    SceneObject& coin = stage.scene.Instantiate(stage.coin, glm::vec3(0, 0.5f, 0), glm::quat(1, 0, 0, 0));
    auto& collectible = *coin.GetComponent<CollectibleController>();
    // The icon template starts out yellowish, so the white checked at the end must have been set
    // while collecting.
    collectible.collectible2D = Template("Icon", [](SceneObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Image>().SetColor({1.0f, 0.8f, 0.2f, 1});
    });
    collectible.Collect(stage.player->GetTransform());
    stage.engine.Step();
    const SceneObject* flying = stage.scene.Find("Screen/Icon");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->GetComponent<Image>()->GetTexture().get(), coinDrawing.get());
    EXPECT_EQ(flying->GetComponent<Image>()->Color(), glm::vec4(1.0f))
        << "the drawing shows in its own colours";
}
