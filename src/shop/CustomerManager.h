#pragma once

#include <vector>

#include "creatures/CreatureStation.h"
#include "foundation/Singleton.h"
#include "idle/CurrencyData.h"
#include "platform/events/Event.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/time/Routine.h"

class CashierController;
class CustomerStateController;
class MergingStationController;
class MoneyStackCollectibleGenerator;

// The shop's customers: spawns one every few seconds up to a limit, sends each to a free station or
// into the waiting line, calls the head of the line to visit the special station now and then, and
// turns payments into coins at the cashier.
class CustomerManager : public Singleton<CustomerManager>, public ISpecialStationKeeper {
public:
    using CustomerList = std::vector<platform::Ref<CustomerStateController>>;

    static void Fields(platform::FieldList<CustomerManager>& f);

    // Fills the special station keeper's seam.
    CustomerManager();

    // Reshuffled by every station search.
    std::vector<platform::Ref<MergingStationController>> mergingStations;
    platform::Ref<MergingStationController> specialMergingStations;
    platform::Ref<MoneyStackCollectibleGenerator> cashierMoneyLauncher;
    platform::Template customerTemplate;
    // The payment rising over the cashier ("+40").
    platform::Template paidNumber;
    // Limit on the customers in the three lists together.
    float maxCustumers = 5;
    // Seconds between spawns.
    float timeout = 8;
    // Seconds between calls of a visitor.
    float timeForNewVisitor = 3;
    // Spacing of the waiting line.
    float dstThreshold = 1.5f;
    platform::Ref<CashierController> cashier;
    IdleFramework::Amount visitAmount;
    // A customer paid at the cashier, for a creature or for the visit (for the register's sound).
    platform::Event<> onPayment;
    // The experience a hybrid's sale gives: saleXp for one priced saleXpPrice, in proportion to its price.
    float saleXp = 2;
    float saleXpPrice = 40;
    // Head of the waiting line, which runs along -x.
    platform::Ref<platform::SceneObject> customerWaitingLine;

    ICreatureStation* SpecialMergingStations() const override;
    MergingStationController* SpecialStation() const { return specialMergingStations.Get(); }
    CashierController* Cashier() const { return cashier.Get(); }
    // Not routed yet: walking to or standing in the waiting line, in order of arrival.
    CustomerList& Customers() { return customers; }
    // In the paying line, in order of arrival.
    CustomerList& PayingCustomers() { return payingCustomers; }
    // On their way to or at a station, and visitors.
    CustomerList& BuyingCustomers() { return buyingCustomers; }
    platform::SceneObject* CustomerWaitingLine() const { return customerWaitingLine.Get(); }
    float Timer() const { return timer; }
    // Creatures paid for since the game started; not saved, for the run report.
    int Sales() const { return sales; }

    // A free, unlocked station, reserved for the customer; none when every one is taken or locked.
    MergingStationController* GetDesiredCreatureDestination(CustomerStateController& customer);
    // The first anchor is twice as likely on a first pick; a later pick ends the visit (none) as
    // often as it names each anchor.
    platform::SceneObject* GetRandomVisitingPoint(bool isFisrtTime) const;
    MergingStationController* GetRandomMergingStation();
    int NumberOfPossibleBuyers() const;
    void PayForCreature(const IdleFramework::Amount& amount);
    void PayForVisit();
    // Pays for a bought creature and counts the sale.
    void PayForSale(const IdleFramework::Amount& amount);
    int GetIndexOfWaitingCustomers(const CustomerStateController& customer) const;
    int GetIndexOfBuyingCustomers(const CustomerStateController& customer) const;
    int GetIndexOfPayingCustomers(const CustomerStateController& customer) const;

    // Moves a customer from one list to the end of another.
    static void Transfer(CustomerStateController& customer, CustomerList& from, CustomerList& to);

    void Start() override;
    void Update() override;

private:
    platform::Routine CallVisitors(float interval);

    CustomerList customers;
    CustomerList buyingCustomers;
    CustomerList payingCustomers;
    float timer = 0;
    int sales = 0;
};

// Whether a station is open for sale: the unlockable on it or above it is unlocked. A station with
// none belongs to no pay spot and is always open.
bool IsStationUnlocked(const MergingStationController& station);
