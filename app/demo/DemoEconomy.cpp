#include "demo/DemoEconomy.h"

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "persistence/SaveImplementation.h"
#include "platform/assets/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

using namespace IdleFramework;

void DemoEarner::Fields(platform::FieldList<DemoEarner>& f) {
    f.Add("moneyPerSecond", &DemoEarner::moneyPerSecond);
    f.Add("secondsPerGem", &DemoEarner::secondsPerGem);
    f.Add("reserve", &DemoEarner::reserve);
    f.Add("incomeModifier", &DemoEarner::incomeModifier);
    f.Add("sale", &DemoEarner::sale);
}

void DemoEarner::Start() {
    StartRoutine(Earn());
}

platform::Routine DemoEarner::Earn() {
    float untilGem = secondsPerGem;
    for (;;) {
        co_await platform::WaitForSeconds(1);
        IdleManager* manager = IdleManager::Instance();
        if (!manager)
            continue;
        const UpgradeModifierController* income = incomeModifier.Get();
        manager->AddMoney(income ? income->Apply(moneyPerSecond) : moneyPerSecond);
        if (ProductController* product = sale.Get())
            manager->MakeSale(*product);
        if (manager->LevelLocked()) {
            manager->LevelUp();
            manager->AddLevelUpReward();
            manager->Validate();
        }
        untilGem -= 1;
        if (untilGem <= 0) {
            untilGem = secondsPerGem;
            if (CurrencyController* gems = manager->GetCurrency("gems"))
                gems->AddAmount(1);
        }
        BuyWhatIsAffordable();
    }
}

void DemoEarner::BuyWhatIsAffordable() {
    IdleManager* manager = IdleManager::Instance();
    for (const auto& upgrade : manager->upgrades) {
        if (upgrade && upgrade->CanUpgrade() &&
            manager->CurrentMoney() - upgrade->CurrentPrice() >= reserve) {
            upgrade->Upgrade();
            ++upgradesBought;
        }
    }
}

void AddEconomyToReport(nlohmann::ordered_json& report) {
    platform::Scene& scene = platform::Engine::Current().GetScene();
    const IdleManager* manager = scene.FindObjectOfType<IdleManager>(true);
    const SaveImplementation* save = scene.FindObjectOfType<SaveImplementation>(true);
    report["money"] = manager ? manager->CurrentMoney() : 0.0f;
    report["level"] = manager ? manager->CurrentLevel() : -1;
    report["xp"] = manager ? manager->CurrentXp() : -1.0f;
    report["saves_written"] = save ? save->SavesWritten() : 0;
    report["records_loaded"] = save ? save->RecordsLoaded() : 0;
}

}  // namespace app
