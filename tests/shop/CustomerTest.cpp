/*
 * Follows customers through the shop: they take a station or wait in line, buy or visit, queue at
 * the cashier, pay and leave. ShopStage builds the stations, the manager and the customers and
 * advances time; the tests then read the current state through StateOf, the manager's lists
 * through InShop and money through PaidOut. The waits cover walking and the delays within the
 * states, so a changed speed, distance or delay can move a check into another phase.
 */
#include <gtest/gtest.h>

#include <array>

#include "creatures/CreatureData.h"
#include "foundation/Extensions.h"
#include "shop/CollectibleController.h"
#include "shop/CustomerBuyingState.h"
#include "shop/CustomerPayingState.h"
#include "shop/CustomerVisitingState.h"
#include "shop/CustomerWaitingInLineState.h"
#include "support/shop/ShopStage.h"

using namespace shoptest;

namespace {

constexpr CreatureType kBeetleElephant = CreatureType::Beetle | CreatureType::Elephant;

// Assumes a customer stands in one list at a time; one listed twice would count twice.
size_t InShop(CustomerManager& shop) {
    return shop.Customers().size() + shop.BuyingCustomers().size() + shop.PayingCustomers().size();
}

// Gives null when the customer is in another state, so the result serves both as a test and as a
// pointer to read from.
template <typename S>
S* StateOf(CustomerStateController& customer) {
    return dynamic_cast<S*>(customer.CurrentState());
}

// Money credited, coins lying at the cashier and the part of payments still to come out as coins.
float PaidOut(const ShopStage& stage) {
    // A payment moves from pending to coins to credited money, so the sum stays the same however
    // far the payout and collecting have come.
    float total = stage.cashier->GetComponent<MoneyStackCollectibleGenerator>()->PendingAmount();
    for (const auto& coin : CollectibleController::Registered())
        total += coin->Amount().amount;
    return total + stage.Money();
}

}  // namespace

TEST(Customers, AtTheLimitNoCustomerSpawnsAndTheTimerStandsStill) {
    ShopStage stage;
    CustomerManager& shop = stage.Shop({});
    // Customers come at 8, 16, 24 and 32 seconds, and the timer has then run 0.1; the 3 seconds
    // below bring it to 3.1.
    stage.Seconds(4 * 8 + 0.1);
    ASSERT_EQ(InShop(shop), 4u);
    stage.Seconds(3);
    const float stood = shop.Timer();
    EXPECT_NEAR(stood, 3.1, 0.05);

    // Added by hand, so the shop reaches its limit of five while the timer is partway rather than
    // just restarted.
    CustomerStateController& fifth = stage.Customer();
    stage.Seconds(20);
    EXPECT_EQ(InShop(shop), 5u);
    EXPECT_EQ(shop.Timer(), stood);

    // One leaves: the next comes once the timer, going on from where it stood, reaches 8 seconds.
    stage.engine.GetScene().Destroy(fifth.GetSceneObject());
    // With stood at 3.1 the next is due after 4.9 seconds: 4.7 is just too early and 5.1 late
    // enough.
    stage.Seconds(8 - stood - 0.2);
    EXPECT_EQ(InShop(shop), 4u);
    stage.Seconds(0.4);
    EXPECT_EQ(InShop(shop), 5u);
}

TEST(Customers, TwoStationsAreReservedAndTheRestWaitInLine) {
    ShopStage stage;
    MergingStationController& first = stage.Station(kBeetleElephant, "beetlephant", {-8, 0, 4});
    MergingStationController& second = stage.Station(kBeetleElephant, "beetlephant", {8, 0, 4});
    MergingStationController& locked = stage.Station(kBeetleElephant, "beetlephant", {0, 0, -4}, 3, true);
    // With 1000 here, no customers are expected beyond those the test adds itself.
    CustomerManager& shop = stage.Shop({&first, &second, &locked}, 1000);
    std::array<CustomerStateController*, 4> customers{};
    for (auto& customer : customers) {
        customer = &stage.Customer();
        // Lets each customer enter before the next one, so the array index is also the order of
        // arrival.
        stage.Frames(2);
    }
    stage.Seconds(8);

    EXPECT_FALSE(locked.stationCustomer);
    ASSERT_TRUE(first.stationCustomer && second.stationCustomer);
    EXPECT_NE(first.stationCustomer.Get(), second.stationCustomer.Get());
    for (int i : {0, 1}) {
        EXPECT_TRUE(StateOf<CustomerBuyingState>(*customers[i])) << i;
        EXPECT_TRUE(customers[i]->HasReached(customers[i]->destination, 0.4f)) << "waits at its station";
    }
    EXPECT_EQ(shop.BuyingCustomers().size(), 2u);
    auto* head = StateOf<CustomerWaitingInLineState>(*customers[2]);
    auto* next = StateOf<CustomerWaitingInLineState>(*customers[3]);
    ASSERT_TRUE(head && next);
    EXPECT_EQ(head->NumberOnLine(), 0);
    EXPECT_EQ(next->NumberOnLine(), 1);
    EXPECT_TRUE(customers[3]->HasReached(ShopStage::kWaitingLine + glm::vec3(-1.5f, 0, 0), 1.0f));

    // A hybrid on the first station: its customer buys, the station is free again, the head of the line
    // takes it and the next customer moves up to the head.
    CustomerStateController* buyer = dynamic_cast<CustomerStateController*>(first.stationCustomer.Get());
    // buyer is read before this, because the next customer takes over stationCustomer once the
    // first has bought.
    ShopStage::Restore(first, {{"onDisplay", 1}});
    stage.Seconds(1.5);
    ASSERT_TRUE(buyer->CreatureBought());
    EXPECT_TRUE(buyer->CreatureBought()->wasPurchased);
    EXPECT_TRUE(StateOf<CustomerPayingState>(*buyer));
    EXPECT_EQ(shop.PayingCustomers().size(), 1u);
    EXPECT_EQ(first.stationCustomer.Get(), customers[2]);
    EXPECT_TRUE(StateOf<CustomerBuyingState>(*customers[2]));
    stage.Seconds(3);
    EXPECT_EQ(StateOf<CustomerWaitingInLineState>(*customers[3])->NumberOnLine(), 0);
    EXPECT_TRUE(customers[3]->HasReached(ShopStage::kWaitingLine, 1.0f));
}

TEST(Customers, OnlyTheHeadOfThePayingLinePaysAndEachLeavesAfterPaying) {
    ShopStage stage;
    MergingStationController& station = stage.Station(kBeetleElephant, "beetlephant", {0, 0, 4});
    CustomerManager& shop = stage.Shop({&station}, 1000);
    ShopStage::Restore(station, {{"onDisplay", 2}});
    CustomerStateController& first = stage.Customer();
    stage.Seconds(4);
    // The station is taken: the second waits in line until the first has bought.
    CustomerStateController& second = stage.Customer();
    stage.Seconds(22);
    ASSERT_TRUE(StateOf<CustomerPayingState>(first));
    ASSERT_TRUE(StateOf<CustomerPayingState>(second));
    EXPECT_EQ(StateOf<CustomerPayingState>(second)->NumberOnLine(), 1);
    EXPECT_TRUE(first.isReadyToPay);
    EXPECT_FALSE(second.isReadyToPay) << "second in line";
    EXPECT_EQ(PaidOut(stage), 0) << "nobody at the cashier";

    stage.MovePlayer(ShopStage::kCashier);
    stage.Seconds(0.2);
    EXPECT_TRUE(first.hasPaid);
    EXPECT_FALSE(second.hasPaid);
    const float price = stage.Species("beetlephant").Amount().amount;
    EXPECT_FLOAT_EQ(PaidOut(stage), price);
    // It leaves 1.2 seconds after paying.
    stage.Seconds(0.9);
    EXPECT_TRUE(StateOf<CustomerPayingState>(first));
    // At 1.1 and 1.3 seconds after the player came to the cashier, the two checks bracket the 1.2
    // second delay.
    stage.Seconds(0.2);
    EXPECT_FALSE(StateOf<CustomerPayingState>(first));
    EXPECT_EQ(shop.PayingCustomers().size(), 1u);

    // The second moves up to the head and pays in turn; both walk out with their creatures.
    stage.Seconds(6);
    EXPECT_TRUE(second.hasPaid);
    EXPECT_FLOAT_EQ(PaidOut(stage), 2 * price);
    stage.Seconds(20);
    EXPECT_EQ(InShop(shop), 0u);
    // Empty lists alone could mean customers still walking out; this shows that their objects are
    // gone too.
    EXPECT_EQ(stage.engine.GetScene().FindObjectOfType<CustomerStateController>(), nullptr);
    for (const auto& creature : stage.manager->capturedCreatures)
        EXPECT_NE(creature->CreatureData()->ID(), "beetlephant");
}

TEST(Customers, TheSpecialStationsVisitingPointsAreDrawnWithTheirChances) {
    ShopStage stage;
    MergingStationController& special = stage.Station(CreatureType::Bat, "batspion", {0, 0, 4});
    // The loop below reads indices 0 to 2, so these two join one anchor the station already has.
    special.customerInteractTransform.push_back(special.enclosures[0]);
    special.customerInteractTransform.push_back(special.enclosures[1]);
    CustomerManager& shop = stage.Shop({});
    shop.specialMergingStations = &special;
    // A fixed seed makes the draws repeat, so the result does not vary from run to run.
    IdleFramework::Extensions::rng().seed(7);

    constexpr int kDraws = 40000;
    std::array<int, 4> first{}, later{};  // anchors 0..2, then none
    for (int i = 0; i < kDraws; ++i) {
        for (auto [isFirst, counts] : {std::pair{true, &first}, std::pair{false, &later}}) {
            const SceneObject* point = shop.GetRandomVisitingPoint(isFirst);
            // Slot 3 collects null and any point not among the anchors; a first visit must never
            // end there.
            int slot = 3;
            for (int a = 0; a < 3; ++a)
                slot = point == special.customerInteractTransform[a].Get() ? a : slot;
            ++(*counts)[slot];
        }
    }
    const std::array<double, 4> firstChances{0.5, 0.25, 0.25, 0}, laterChances{0.25, 0.25, 0.25, 0.25};
    for (int slot = 0; slot < 4; ++slot) {
        // With 40000 draws at a chance of 0.5 the standard deviation is 0.0025, so 0.015 allows
        // six of them.
        EXPECT_NEAR(first[slot] / double(kDraws), firstChances[slot], 0.015) << slot;
        EXPECT_NEAR(later[slot] / double(kDraws), laterChances[slot], 0.015) << slot;
    }
}

TEST(Customers, AVisitorToursTheSpecialStationAndPaysTheVisitFee) {
    ShopStage stage;
    MergingStationController& special = stage.Station(CreatureType::Bat, "batspion", {0, 0, 4});
    CustomerManager& shop = stage.Shop({}, 1000);
    shop.specialMergingStations = &special;
    ShopStage::Restore(special, {{"onDisplay", 1}});
    CustomerStateController& visitor = stage.Customer();
    stage.Seconds(3.5);
    EXPECT_TRUE(visitor.isVisiting);
    stage.Seconds(0.1);
    // Either state will do: a short visit may already have led on to the cashier.
    EXPECT_TRUE(StateOf<CustomerVisitingState>(visitor) || StateOf<CustomerPayingState>(visitor));
    stage.MovePlayer(ShopStage::kCashier);
    stage.Seconds(40);
    EXPECT_FLOAT_EQ(PaidOut(stage), 300);
    EXPECT_EQ(special.DisplayedCreatures().size(), 1u) << "a visitor buys nothing";
}
