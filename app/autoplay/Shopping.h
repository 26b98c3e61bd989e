#pragma once

#include <vector>

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

namespace platform {
class Scene;
}  // namespace platform

class InteractionController;

namespace app {

// Something on sale on the island: where a person goes to pay for it (a pay spot, or the upgrade
// station for an upgrade), its price, and how much a player makes of it, as a weight on the price.
struct Purchase {
    const InteractionController* where = nullptr;
    const IdleFramework::UpgradeController* upgrade = nullptr;  // none for a pay spot
    float price = 0.0f;
    float weight = 1.0f;

    float WeighedPrice() const { return price * weight; }
};

// Everything on sale now, the best buy first: the lowest price once weighed by what it brings. A
// station opens a new hybrid, and so does the hunting level an open station waits for; land brings
// nests and experience; the other upgrades only speed up what the player does already.
std::vector<Purchase> PurchasesOnSale(const platform::Scene& scene);

// The player's hunting level; no limit on a scene without the upgrade.
int HuntingLevel();

// The money the player holds; none on a scene without the economy.
float Money();

}  // namespace app
