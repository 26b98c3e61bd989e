#pragma once

#include <nlohmann/json.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace IdleFramework {
class ProductController;
class UpgradeModifierController;
}  // namespace IdleFramework

namespace app {

// Plays the economy the way an idle player would: income every second, a sale that brings experience,
// a gem now and then, level-ups confirmed with their reward, and every affordable upgrade bought.
class DemoEarner : public platform::Component {
public:
    float moneyPerSecond = 3;
    float secondsPerGem = 10;
    float reserve = 0;  // money kept back from upgrades, for the player's own spending on land
    platform::Ref<IdleFramework::UpgradeModifierController> incomeModifier;
    platform::Ref<IdleFramework::ProductController> sale;

    int upgradesBought = 0;

    static void Fields(platform::FieldList<DemoEarner>& f);
    void Start() override;

private:
    platform::Routine Earn();
    void BuyWhatIsAffordable();
};

// Adds money, level, xp, saves_written and records_loaded of the scene's economy to a run report.
void AddEconomyToReport(nlohmann::ordered_json& report);

}  // namespace app
