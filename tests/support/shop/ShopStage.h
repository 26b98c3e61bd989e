#pragma once

#include <string>
#include <vector>

#include "merging/MergingStationController.h"
#include "shop/CashierController.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"
#include "shop/MoneyStackCollectibleGenerator.h"
#include "support/creatures/CreatureStage.h"

namespace shoptest {

using namespace platform;

// The creatures' small island with a shop on it: money in the economy, merging stations built to
// order, and on request the customer manager with its door, waiting line and cashier. The player's
// character gets a capsule and the Player role, so it walks into stations and the cashier.
struct ShopStage : creaturetest::CreatureStage {
    static constexpr glm::vec3 kDoor{16, 0, 16};
    static constexpr glm::vec3 kWaitingLine{8, 0, -12};
    static constexpr glm::vec3 kCashier{-12, 0, 12};
    static constexpr glm::vec3 kAway{0, 0, -16};

    IdleFramework::CurrencyController* money = nullptr;
    CustomerManager* customers = nullptr;
    CashierController* cashier = nullptr;
    Template customerTemplate;
    Template coinTemplate;

    explicit ShopStage(const Settings& settings = WithShopSpecies());
    static Settings WithShopSpecies();

    // A station at a place: enclosures behind it, the display to one side, the customers' stand in
    // front. Under an unlockable when locked is given.
    MergingStationController& Station(CreatureType accepts, const std::string& offspring, glm::vec3 at,
                                      int displayMax = 3, bool locked = false);
    // The customer manager at the door, with the given stations, the cashier and its coins.
    CustomerManager& Shop(const std::vector<MergingStationController*>& stations, float timeout = 8);
    // Restores a station's record as a load would.
    static void Restore(MergingStationController& station,
                        const std::vector<std::pair<std::string, int>>& counts);
    // A caught follower of the species.
    CreatureStateController& Follower(const std::string& id);
    CustomerStateController& Customer();
    static std::vector<std::string> Ids(const MergingStationController::CreatureList& creatures);
    float Money() const { return money->Amount(); }
};

}  // namespace shoptest
