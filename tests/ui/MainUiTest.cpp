/*
 * Drives the main screen's counters, upgrade cards, notices and level-up popup by changing the
 * game state behind them and reading back texts, visibility and buttons. Most tests take a ready
 * screen from the MainUi fixture, which is given the money, the walking upgrade's level and its
 * maximum; the last two build their own scene. Two ways of refreshing matter throughout: money and
 * catches reach the counters by themselves, while an upgrade card re-reads the money on a refresh,
 * such as the one a purchase or the opening of the canvas sets off.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureStateController.h"
#include "foundation/Extensions.h"
#include "idle/LevelModifierController.h"
#include "idle/ProductController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/interaction/InteractionStage.h"
#include "support/ui/MainUiFixture.h"
#include "ui/LevelUpPopup.h"
#include "ui/UpgradeUIController.h"

namespace Extensions = IdleFramework::Extensions;
using ui_test::MainUi;

TEST(MainUi, ShowsTheHuntingLevelAndTheMoneyAndFollowsTheMoney) {
    MainUi hud(1500);
    EXPECT_EQ(MainUi::Text(hud.ui->levelText), "1");
    EXPECT_EQ(MainUi::Text(hud.ui->moneyText), Extensions::FormatCoins(1500));

    // A coin collected elsewhere shows without anyone asking for a refresh: the pill jumps and the
    // counter counts up to the new balance in whole coins.
    platform::Transform& pill = *hud.ui->moneyText->GetTransform().Parent();
    hud.money->AddAmount(250);
    hud.scene.engine.RunFor(0.1);
    // A tenth of a second lies inside the count, so the text must be neither the old balance nor
    // the new one.
    EXPECT_GT(pill.LocalScale().x, 1.0f);
    const std::string counting = MainUi::Text(hud.ui->moneyText);
    EXPECT_NE(counting, Extensions::FormatCoins(1500));
    EXPECT_NE(counting, Extensions::FormatCoins(1750));
    hud.scene.engine.RunFor(UIManager::kCountSeconds);
    EXPECT_FLOAT_EQ(pill.LocalScale().x, 1.0f);
    EXPECT_EQ(MainUi::Text(hud.ui->moneyText), Extensions::FormatCoins(1750));
    // Spending shows at once, also in the middle of a count.
    hud.money->AddAmount(100);
    // The balance drops from 1850 to 40 while the counter is still climbing from 1750. Running on
    // for a full count afterwards shows that the broken-off count does not write over the 40.
    hud.money->SetAmount(40);
    EXPECT_EQ(MainUi::Text(hud.ui->moneyText), Extensions::FormatCoins(40));
    hud.scene.engine.RunFor(UIManager::kCountSeconds);
    EXPECT_EQ(MainUi::Text(hud.ui->moneyText), Extensions::FormatCoins(40));
    hud.hunting->SetLevel(3);
    EXPECT_EQ(MainUi::Text(hud.ui->levelText), "3");
}

TEST(MainUi, CreatureCounterReadsCaughtOverCapacityOrMax) {
    MainUi hud;
    EXPECT_EQ(MainUi::Text(hud.ui->creatureText), "0/10");
    for (int i = 0; i < 3; ++i) {
        auto& wild = hud.scene.Scene().CreateObject("Wild").AddComponent<CreatureStateController>();
        hud.scene.engine.Step();
        hud.creatures->CaptureCreature(wild);
    }
    EXPECT_EQ(MainUi::Text(hud.ui->creatureText), "3/10") << "a catch refreshes the counter";
    hud.capacity->SetLevel(1);  // room for 3
    hud.ui->UpdateMainUI();
    EXPECT_EQ(MainUi::Text(hud.ui->creatureText), "MAX");

    hud.ui->maxText = &hud.scene.Scene().CreateObject("Full");
    // The open upgrade canvas hides the notice, so it is closed before the notice is tested.
    hud.ui->ActivateUpgradeUI(false);
    hud.ui->ActivateMaxUI(false);
    EXPECT_FALSE(MainUi::Shown(hud.ui->maxText));
    hud.ui->ActivateMaxUI(true);
    EXPECT_TRUE(MainUi::Shown(hud.ui->maxText));
    // Asked every frame while the group stays full, the notice still goes after a few seconds, and a
    // look away and back at the same full group does not bring it back.
    for (int frame = 0; frame < 60 * (UIManager::kMaxNoticeSeconds + UIManager::kMaxNoticeFadeSeconds + 0.2f);
         ++frame) {
        // Repeated calls with true must not restart the notice's time, or it would never fade.
        hud.ui->ActivateMaxUI(true);
        hud.scene.engine.Step();
    }
    EXPECT_FALSE(MainUi::Shown(hud.ui->maxText));
    // Reporting not full and then full again with the same capacity and group is not enough to
    // show the notice a second time.
    hud.ui->ActivateMaxUI(false);
    hud.ui->ActivateMaxUI(true);
    EXPECT_FALSE(MainUi::Shown(hud.ui->maxText));
    hud.capacity->SetLevel(2);  // a larger group that fills up again is news
    hud.ui->ActivateMaxUI(false);
    auto& fourth = hud.scene.Scene().CreateObject("Wild").AddComponent<CreatureStateController>();
    hud.scene.engine.Step();
    hud.creatures->CaptureCreature(fourth);
    hud.ui->ActivateMaxUI(true);
    EXPECT_TRUE(MainUi::Shown(hud.ui->maxText));
    hud.ui->ActivateUpgradeUI(true);  // the open canvas takes the notice's place
    EXPECT_FALSE(MainUi::Shown(hud.ui->maxText));
}

TEST(MainUi, PanelShowsTheNextLevelItsPriceOrTheMaxedBlock) {
    struct Case {
        int level, maxLevel;
        bool maxed;
    };
    // A maximum of -1 sets no limit, so level 20 is still for sale, while 5 of 5 is maxed. The
    // money of 1e9 keeps the price from being the reason for a disabled button.
    for (const Case c : {Case{0, 10, false}, Case{2, 5, false}, Case{5, 5, true}, Case{20, -1, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.maxLevel);
        MainUi hud(1e9f, c.level, c.maxLevel);
        const UpgradePanel& panel = *hud.walkingPanel;
        // Level 2 of 5 reads "2 → 3"; at 5 of 5 only "5" is expected.
        const std::string next = std::to_string(c.level) + " → " + std::to_string(c.level + 1);
        EXPECT_EQ(MainUi::Text(panel.upgradeLevel), c.maxed ? std::to_string(c.level) : next);
        EXPECT_EQ(MainUi::Shown(panel.maxedInfo), c.maxed);
        EXPECT_EQ(MainUi::Shown(panel.buyInfo), !c.maxed);
        EXPECT_EQ(panel.upgradeBtn->Interactable(), !c.maxed);
        if (!c.maxed) {
            EXPECT_EQ(MainUi::Text(panel.upgradeCost), Extensions::FormatCoins(hud.walking->CurrentPrice()));
        }
    }
}

TEST(MainUi, TooPoorStaysDisabledUntilTheNextRefresh) {
    // Ten coins do not cover the next level, and the 1000 added later do. The change of money
    // moves the money counter but leaves this card as it was.
    MainUi hud(10, 2, 5);
    UpgradePanel& panel = *hud.walkingPanel;
    EXPECT_FALSE(MainUi::Buyable(panel));
    hud.money->AddAmount(1000);
    EXPECT_FALSE(MainUi::Buyable(panel)) << "only a refresh re-reads the money";
    panel.UpdateInfo();
    EXPECT_TRUE(MainUi::Buyable(panel));
}

// A tap on a card too dear shakes its buy block and tells the coins still missing for a moment, then the
// price comes back; a locked card says nothing.
TEST(MainUi, ATapOnATooDearCardTellsTheMissingCoinsForAMoment) {
    MainUi hud(10, 2, 5);
    UpgradePanel& panel = *hud.walkingPanel;
    const std::string price = MainUi::Text(panel.upgradeCost);
    const float missing = hud.walking->CurrentPrice() - 10;
    auto* block = panel.buyInfo->GetComponent<platform::RectTransform>();
    // Kept to check that the shake returns the block exactly to its place instead of leaving it
    // displaced.
    const glm::vec2 rest = block->AnchoredPosition();
    panel.upgradeBtn->Refuse();
    EXPECT_EQ(MainUi::Text(panel.upgradeCost), Extensions::FormatCoins(missing) + " more");
    hud.scene.engine.RunFor(0.1);
    EXPECT_NE(block->AnchoredPosition(), rest) << "shaking";
    // Together with the 0.1 seconds above this goes past the message's whole time, so the price
    // must be back.
    hud.scene.engine.RunFor(UpgradePanel::kMissingSeconds);
    EXPECT_EQ(block->AnchoredPosition(), rest);
    EXPECT_EQ(MainUi::Text(panel.upgradeCost), price);

    hud.walking->SetUnlockedSelf(false);
    panel.upgradeBtn->Refuse();
    EXPECT_EQ(MainUi::Text(panel.upgradeCost), price);
}

// The tutorial opens the upgrades one by one; a card on the open canvas follows its upgrade's lock at
// once, so the cards it opens after a purchase at the station are for sale without walking off.
TEST(MainUi, ALockedUpgradeIsNotForSaleAndItsOpenCardFollowsTheLock) {
    // With a million coins and levels left to buy, the lock alone decides whether the card is for
    // sale.
    MainUi hud(1e6f, 2, 5);
    UpgradePanel& panel = *hud.walkingPanel;
    ASSERT_TRUE(MainUi::Buyable(panel));
    hud.walking->SetUnlockedSelf(false);
    EXPECT_FALSE(MainUi::Buyable(panel));
    EXPECT_TRUE(MainUi::Shown(panel.buyInfo)) << "the price still shows";
    hud.walking->SetUnlockedSelf(true);
    EXPECT_TRUE(MainUi::Buyable(panel));

    // A closed card is refreshed when the canvas opens, not before.
    hud.ui->ActivateUpgradeUI(false);
    hud.walking->SetUnlockedSelf(false);
    // The card still holds its state from before the canvas closed; opening the canvas is what
    // brings it up to date.
    EXPECT_TRUE(MainUi::Buyable(panel));
    hud.ui->ActivateUpgradeUI(true);
    EXPECT_FALSE(MainUi::Buyable(panel));
}

TEST(MainUi, PurchaseTakesTheMoneyRaisesTheLevelAndRefreshesEveryPanel) {
    MainUi hud(0, 2, 5);
    int upgraded = 0;
    // One listener on the upgrade and one on its panel share the counter, so 2 means that both
    // were told.
    hud.walking->onUpgrade.AddListener([&](auto*) { ++upgraded; });
    hud.walkingPanel->onUpgrade.AddListener([&] { ++upgraded; });
    // The money arrives without a refresh, so the hunting card still shows the state for zero
    // coins. That makes its later change proof that the purchase refreshed it.
    hud.money->SetAmount(1000);
    ASSERT_FALSE(MainUi::Buyable(*hud.huntingPanel));
    const float price = hud.walking->CurrentPrice();
    // Clears any mark left by the setup, so that the one checked below comes from the purchase.
    hud.scene.ClearMark();
    const glm::vec4 cardColor(0.9f, 0.95f, 1.0f, 1.0f);
    // The flash colours the card's image, so the card needs one with a known colour to return to.
    auto& card = hud.walkingPanel->GetSceneObject().AddComponent<platform::Image>();
    card.SetColor(cardColor);

    hud.walkingPanel->BuyUpgrade();
    EXPECT_EQ(hud.walking->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(hud.money->Amount(), 1000 - price);
    EXPECT_EQ(upgraded, 2);
    EXPECT_TRUE(hud.scene.Marked()) << "marked for the next periodic save";
    EXPECT_EQ(MainUi::Text(hud.ui->moneyText), Extensions::FormatCoins(1000 - price));
    EXPECT_EQ(MainUi::Text(hud.walkingPanel->upgradeLevel), "3 → 4");
    EXPECT_TRUE(MainUi::Buyable(*hud.huntingPanel)) << "the other card was refreshed too";

    // The card flashes and bursts, then is itself again: its colour and size back, the sparks gone.
    hud.scene.engine.RunFor(UpgradePanel::kFlashSeconds * 0.5f);
    EXPECT_NE(card.Color(), cardColor);
    EXPECT_GT(hud.walkingPanel->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NE(hud.scene.Scene().Find("Canvas/Upgrades/WalkingCard/Spark"), nullptr);
    hud.scene.engine.RunFor(UpgradePanel::kBurstSeconds + 0.1f);
    EXPECT_EQ(card.Color(), cardColor);
    EXPECT_FLOAT_EQ(hud.walkingPanel->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(hud.scene.Scene().Find("Canvas/Upgrades/WalkingCard/Spark"), nullptr);

    // Without the money nothing changes.
    hud.money->SetAmount(1);
    // BuyUpgrade is called directly, past the button, so it has to check the money itself.
    hud.walkingPanel->BuyUpgrade();
    EXPECT_EQ(hud.walking->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(hud.money->Amount(), 1);
}

TEST(MainUi, PurchaseFromAnAuthoredMinusOneLevelStillRaisesIt) {
    MainUi hud(1000, -1, 5);
    hud.walkingPanel->BuyUpgrade();
    // A bare increment would end at 0; the level is expected to end one above zero.
    EXPECT_EQ(hud.walking->CurrentLevel(), 1);
}

TEST(MainUi, PanelWithoutAnUpgradeHidesItself) {
    MainUi hud;
    hud.walkingPanel->upgrade = nullptr;
    hud.ui->UpdateUpgradeUI();
    EXPECT_FALSE(hud.walkingPanel->GetSceneObject().ActiveSelf());
}

TEST(MainUi, UnlockNoticeShowsOnlyThePictureAtItsOneBasedIndex) {
    MainUi hud;
    hud.hunting->SetLevel(2);
    // Index 2 means the second of three pictures, list position 1.
    hud.ui->ActivateUnlockUI(2);
    EXPECT_TRUE(MainUi::Shown(hud.ui->unlockUI));
    EXPECT_EQ(MainUi::Text(hud.ui->huntingLevelText), "2");
    std::vector<bool> shown;
    for (const auto* picture : hud.pictures)
        shown.push_back(picture->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    // Just outside the range 1 to 3: no picture is shown, and the one shown before is hidden.
    for (int index : {0, 4}) {
        hud.ui->ActivateUnlockUI(index);
        for (const auto* picture : hud.pictures)
            EXPECT_FALSE(picture->ActiveSelf()) << index;
    }
}

TEST(MainUi, UpgradeCanvasIsOpenWhileThePlayerStandsOnTheStation) {
    interaction_test::Stage<UpgradeUIController> stage;
    platform::SceneObject& canvas = stage.engine.GetScene().CreateObject("UpgradeCanvas");
    // Closed at the start, so that only stepping onto the station can explain its opening.
    canvas.SetActive(false);
    UIManager::Instance()->upgradeCanvas = &canvas;
    InteractionActor& player = stage.Actor("Player");

    stage.Enter(player);
    stage.Frames(2);
    EXPECT_TRUE(canvas.ActiveSelf());
    stage.Leave(player);
    stage.Frames(3);
    EXPECT_FALSE(canvas.ActiveSelf());
}

TEST(MainUi, LevelUpPopupOpensWhenALevelWaitsAndConfirmingPaysTheReward) {
    using namespace IdleFramework;
    using idletest::Build;
    platform::Engine engine;
    platform::Scene& s = engine.GetScene();
    IdleManager* manager = nullptr;
    LevelUpPopup* popup = nullptr;
    platform::Button* confirm = nullptr;
    {
        // The popup gets its overlay and button inside this scope, and the first frame runs only
        // after the scope has ended.
        platform::Scene::BuildScope build(s);
        auto& requirement = Build<LevelModifierController>(s, "Xp", [](auto& m) { m.baseModifier = 100; });
        auto& money = Build<CurrencyController>(s, "Money", [](auto& c) { c.id = "money"; });
        auto& reward = Build<ProductController>(s, "Reward", [](auto& p) { p.basePrice = 100; });
        manager = &Build<IdleManager>(s, "Idle", [&](IdleManager& m) {
            m.levelModifier = &requirement;
            m.levelReward = &reward;
            m.currencies = {&money};
        });
        platform::Canvas& canvas = platform::ui::CreateCanvas(s, "Canvas");
        platform::Image& root = platform::ui::CreateImage(canvas.GetTransform(), "LevelUp", glm::vec4(1));
        auto& group = root.GetSceneObject().AddComponent<platform::CanvasGroup>();
        confirm = &platform::ui::CreateButton(root.GetTransform(), "Confirm", "Collect", glm::vec4(1));
        popup = &root.GetSceneObject().AddComponent<LevelUpPopup>();
        popup->SetOverlay(&group);
        popup->confirmButton = confirm;
    }
    engine.Step();
    manager->level = 0;  // stands in for the load
    manager->xp = 0;
    manager->AddMoney(0);
    ASSERT_FALSE(popup->IsOpen());

    // 150 points against a requirement of 100 leave one level waiting. The popup opens within this
    // call, without a frame in between.
    manager->AddXp(150);
    EXPECT_TRUE(popup->IsOpen());
    engine.RunFor(1.0);
    EXPECT_FLOAT_EQ(popup->GetComponent<platform::CanvasGroup>()->Alpha(), 1);

    confirm->Click();
    // IsOpen turns false with the click itself, before any frame of the fade has run.
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_FALSE(manager->LevelLocked());
    EXPECT_FLOAT_EQ(manager->CurrentMoney(), 100);
    confirm->Click();  // a second tap during the fade pays nothing more
    EXPECT_FLOAT_EQ(manager->CurrentMoney(), 100);
}
