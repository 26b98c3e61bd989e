/*
 * Runs the shop's customer flow on three lists that together count against the spawn limit. Update
 * adds new customers to the waiting list, and Transfer moves them between lists as their states
 * change. A separate routine, begun in Start, flags the head of the waiting list as a visitor.
 * Stations are handed out by reservation, and payments end in the cashier's coin launcher, with
 * sales also counted and rewarded with experience. List order is arrival order, so a customer's
 * index serves as its place in line.
 */
#include "shop/CustomerManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/Extensions.h"
#include "foundation/FloatingNumber.h"
#include "foundation/Seam.h"
#include "idle/IdleManager.h"
#include "land/UnlockableController.h"
#include "merging/MergingStationController.h"
#include "platform/scene/Scene.h"
#include "shop/CustomerSpawning.h"
#include "shop/CustomerStateController.h"
#include "shop/MoneyStackCollectibleGenerator.h"

using platform::Ref;

namespace {

// Compares by identity and gives -1 for a customer not in the list, so callers must check before
// using the result as a place in line.
int IndexIn(const CustomerManager::CustomerList& list, const CustomerStateController& customer) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == &customer)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool IsStationUnlocked(const MergingStationController& station) {
    const auto* unlockable = station.GetSceneObject().GetComponentInParent<UnlockableController>(true);
    return !unlockable || unlockable->Unlocked();
}

ICreatureStation* CustomerManager::SpecialMergingStations() const {
    return specialMergingStations.Get();
}

// The special nests reach the special station through this from the start, also while the shop's door
// is still closed and the manager inactive: like Instance(), the manager counts as long as it exists.
CustomerManager::CustomerManager() {
    Seam<ISpecialStationKeeper>::Fill(*this);
}

void CustomerManager::Start() {
    StartRoutine(CallVisitors(timeForNewVisitor));
}

// Purges all three lists before counting, so that customers who are gone don't hold places under
// the limit.
void CustomerManager::Update() {
    CustomerSpawning::Purge(customers);
    CustomerSpawning::Purge(payingCustomers);
    CustomerSpawning::Purge(buyingCustomers);
    const size_t inShop = customers.size() + payingCustomers.size() + buyingCustomers.size();
    if (!CustomerSpawning::Due(timer, timeout, maxCustumers, inShop))
        return;
    if (CustomerStateController* customer =
            CustomerSpawning::Spawn(GetScene(), customerTemplate, GetTransform().Position()))
        customers.emplace_back(customer);
}

// Loops for as long as the routine runs. The interval is copied at the start, so later changes to
// timeForNewVisitor don't reach it. Flagging the same head again changes nothing.
platform::Routine CustomerManager::CallVisitors(float interval) {
    while (true) {
        co_await platform::WaitForSeconds(interval);
        const MergingStationController* special = specialMergingStations.Get();
        // The head is dereferenced below without a check, so the purge has to come before the test
        // for an empty list.
        CustomerSpawning::Purge(customers);
        if (special && special->CurrentDisplayCapacity() > 0 && !customers.empty())
            customers.front()->isVisiting = true;
    }
}

// Shuffling first makes the first free station found a random one. Setting stationCustomer is the
// reservation: later searches skip the station while it is set, so a caller that drops the result
// would leave it blocked.
MergingStationController* CustomerManager::GetDesiredCreatureDestination(CustomerStateController& customer) {
    IdleFramework::Extensions::Shuffle(mergingStations);
    for (const Ref<MergingStationController>& entry : mergingStations) {
        MergingStationController* station = entry.Get();
        if (!station || station->stationCustomer || !IsStationUnlocked(*station))
            continue;
        station->stationCustomer = &customer;
        return station;
    }
    return nullptr;
}

platform::SceneObject* CustomerManager::GetRandomVisitingPoint(bool isFisrtTime) const {
    const MergingStationController* special = specialMergingStations.Get();
    if (!special || special->CustomerInteractTransform().empty())
        return nullptr;
    const auto& anchors = special->CustomerInteractTransform();
    const int n = static_cast<int>(anchors.size());
    // Draws from -1 to n - 1, one value more than there are anchors. With 3 anchors each value has
    // a chance of 1/4: a first pick turns -1 into 0, giving the first anchor 2/4, while a later
    // pick returns none for it.
    const int a = std::uniform_int_distribution<int>(-1, n - 1)(IdleFramework::Extensions::rng());
    if (isFisrtTime)
        return anchors[std::max(a, 0)].Get();
    return a < 0 ? nullptr : anchors[a].Get();
}

// Ignores reservations and makes none, unlike GetDesiredCreatureDestination. It shuffles a local
// list, so the order of mergingStations stays as it is.
MergingStationController* CustomerManager::GetRandomMergingStation() {
    std::vector<MergingStationController*> open;
    for (const Ref<MergingStationController>& entry : mergingStations) {
        if (MergingStationController* station = entry.Get(); station && IsStationUnlocked(*station))
            open.push_back(station);
    }
    IdleFramework::Extensions::Shuffle(open);
    return open.empty() ? nullptr : open.front();
}

// Adds pairs and display count per station, so 2 pairs and a count of 3 give 5. Locked and
// reserved stations are included.
int CustomerManager::NumberOfPossibleBuyers() const {
    int buyers = 0;
    for (const Ref<MergingStationController>& entry : mergingStations) {
        if (const MergingStationController* station = entry.Get())
            buyers += station->numberOfPairs() + static_cast<int>(station->CurrentDisplayCapacity());
    }
    return buyers;
}

void CustomerManager::PayForCreature(const IdleFramework::Amount& amount) {
    onPayment.Invoke();
    // A customer pays whole coins, whatever an authored price holds.
    IdleFramework::Amount whole = amount;
    // Halves round away from zero, so 2.5 pays 3. A price of 0.4 becomes 0: the launcher is still
    // called, but no number rises.
    whole.amount = std::round(whole.amount);
    if (MoneyStackCollectibleGenerator* launcher = cashierMoneyLauncher.Get()) {
        launcher->GenerateAmount(whole);
        if (whole.amount > 0)
            FloatingNumber::Spawn(GetScene(), paidNumber,
                                  launcher->GetTransform().Position() + glm::vec3(0, 2.2f, 0),
                                  "+" + IdleFramework::Extensions::FormatCoins(whole.amount));
    }
}

// Experience follows the price before rounding: with the default 2 per 40, a sale at 60 gives 3.
// The check on saleXpPrice also prevents a division by zero. The sale counts even when the amount
// is zero.
void CustomerManager::PayForSale(const IdleFramework::Amount& amount) {
    ++sales;
    PayForCreature(amount);
    IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    if (economy && saleXpPrice > 0 && amount.amount > 0)
        economy->AddXp(saleXp * amount.amount / saleXpPrice);
}

// Goes straight to PayForCreature, so a visit adds neither to the sales count nor to experience.
void CustomerManager::PayForVisit() {
    PayForCreature(visitAmount);
}

int CustomerManager::GetIndexOfWaitingCustomers(const CustomerStateController& customer) const {
    return IndexIn(customers, customer);
}

int CustomerManager::GetIndexOfBuyingCustomers(const CustomerStateController& customer) const {
    return IndexIn(buyingCustomers, customer);
}

int CustomerManager::GetIndexOfPayingCustomers(const CustomerStateController& customer) const {
    return IndexIn(payingCustomers, customer);
}

// The customer is appended even if it wasn't in the first list. Erasing before appending means
// that passing the same list twice moves the customer to its end.
void CustomerManager::Transfer(CustomerStateController& customer, CustomerList& from, CustomerList& to) {
    std::erase_if(from,
                  [&customer](const Ref<CustomerStateController>& entry) { return entry == &customer; });
    to.emplace_back(customer);
}
