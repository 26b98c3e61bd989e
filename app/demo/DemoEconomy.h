#pragma once

#include <nlohmann/json.hpp>

#include "idle/CurrencyData.h"
#include "idle/UpgradeData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Scene;
}

namespace IdleFramework {
class ProductController;
class UpgradeModifierController;
}  // namespace IdleFramework

namespace app {

// The demo's data assets, owned by the scene so they live exactly as long as the components using them.
class DemoEconomyAssets : public platform::Component {
public:
    IdleFramework::CurrencyData moneyData;
    IdleFramework::CurrencyData gemsData;
    IdleFramework::UpgradeData walkingSpeedData;
};

// Plays the economy the way an idle player would: income every second, a sale that brings experience,
// a gem now and then, level-ups confirmed with their reward, and every affordable upgrade bought.
class DemoEarner : public platform::Component {
public:
    float moneyPerSecond = 3;
    float secondsPerGem = 10;
    platform::Ref<IdleFramework::UpgradeModifierController> incomeModifier;
    platform::Ref<IdleFramework::ProductController> sale;

    int upgradesBought = 0;

    void Start() override;

private:
    platform::Routine Earn();
    void BuyWhatIsAffordable();
};

// Builds the demo economy into the scene: a save manager keeping save_data.json in the data folder, one
// saved entity with the idle manager, money and gems, upgrades (one hanging under a base), modifiers, a
// product, the level-up reward and the scripted earner.
void BuildDemoEconomy(platform::Scene& scene);

// Adds money, level, xp, saves_written and records_loaded of the scene's economy to a run report.
void AddEconomyToReport(nlohmann::ordered_json& report);

}  // namespace app
