#include "demo/DemoEconomy.h"

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/LevelModifierController.h"
#include "idle/ModifierController.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

using namespace IdleFramework;

namespace {

// Fixed ids, so that every run of the demo finds its record of the last run.
constexpr const char* kEconomyEntityId = "9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953";

template <typename T, typename Configure>
T& Add(platform::Scene& scene, const std::string& name, platform::Transform* parent, Configure configure) {
    T& component = scene.CreateObject(name, parent).AddComponent<T>();
    configure(component);
    return component;
}

UpgradeModifierController& AddUpgradeModifier(platform::Scene& scene, UpgradeController& upgrade,
                                              float baseModifier, float increase, float maxModifier) {
    auto& modifier = Add<UpgradeModifierController>(scene, upgrade.id + "_modifier", &upgrade.GetTransform(),
                                                    [&](UpgradeModifierController& m) {
                                                        m.id = upgrade.id;
                                                        m.upgrade = &upgrade;
                                                        m.baseModifier = baseModifier;
                                                        m.modifierIncrease = increase;
                                                        m.maxModifier = maxModifier;
                                                    });
    upgrade.modifiers.emplace_back(modifier);
    return modifier;
}

}  // namespace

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
        if (upgrade && upgrade->CanUpgrade()) {
            upgrade->Upgrade();
            ++upgradesBought;
        }
    }
}

void BuildDemoEconomy(platform::Scene& scene) {
    platform::Scene::BuildScope build(scene);
    auto& save = Add<SaveImplementation>(scene, "SaveManager", nullptr, [](SaveImplementation& s) {
        s.saveLocation = SaveLocation::DataFile;
    });
    auto& entity = Add<SavedEntityImplementation>(
        scene, "Economy", nullptr, [](SavedEntityImplementation& e) { e.id = kEconomyEntityId; });
    platform::Transform* economy = &entity.GetTransform();
    auto& assets = entity.GetSceneObject().AddComponent<DemoEconomyAssets>();
    assets.moneyData.id = "money";
    assets.moneyData.title = "Coins";
    assets.moneyData.icon = "coin";
    assets.gemsData.id = "gems";
    assets.gemsData.title = "Gems";
    assets.gemsData.icon = "gem";
    assets.walkingSpeedData.id = "player_walking_speed";
    assets.walkingSpeedData.title = "Walking speed";
    assets.walkingSpeedData.icon = "boots";

    auto& money = Add<CurrencyController>(scene, "Money", economy, [&](CurrencyController& c) {
        c.id = "money";
        c.prefix = "money";
        c.currencyData = &assets.moneyData;
        c.amount = 0;
    });
    auto& gems = Add<CurrencyController>(scene, "Gems", economy, [&](CurrencyController& c) {
        c.id = "gems";
        c.prefix = "gems";
        c.currencyData = &assets.gemsData;
    });

    auto& walking = Add<UpgradeController>(scene, "WalkingSpeed", economy, [&](UpgradeController& u) {
        u.id = "player_walking_speed";
        u.prefix = "walking_speed";
        u.upgradeData = &assets.walkingSpeedData;
        u.basePrice = 10;
        u.increaseMethod = IncreaseMethod::Percent;
        u.priceIncrease = 0.15f;
        u.maxLevel = 10;
    });
    AddUpgradeModifier(scene, walking, 1, 0.1f, 2);

    auto& income = Add<UpgradeController>(scene, "Income", economy, [](UpgradeController& u) {
        u.id = "income";
        u.prefix = "income";
        u.title = "Income";
        u.basePrice = 25;
        u.priceIncrease = 15;
    });
    auto& incomeModifier = AddUpgradeModifier(scene, income, 1, 0.5f, 10);

    // Opens once the income upgrade reaches level 2; starts at twice its price and adds its levels.
    auto& bonus = Add<UpgradeController>(scene, "IncomeBonus", economy, [&](UpgradeController& u) {
        u.id = "income_bonus";
        u.prefix = "income_bonus";
        u.title = "Income bonus";
        u.baseUpgrade = &income;
        u.inheritPriceMethod = UpgradeController::InheritPriceMethod::CurrentPrice;
        u.baseUpgradeIncreaseMethod = IncreaseMethod::Percent;
        u.baseUpgradeIncrease = 2;
        u.inheritLevel = true;
        u.unlocksAtBaseUpgradeLevel = 2;
        u.increaseMethod = IncreaseMethod::Percent;
        u.priceIncrease = 0.5f;
    });
    auto& bonusModifier = AddUpgradeModifier(scene, bonus, 1, 0.25f, 5);
    // Counts only the bonus's own levels, and does nothing until the bonus opens.
    bonusModifier.useRelativeLevel = true;
    bonusModifier.unlocksWithUpgrade = true;

    auto& gameSpeed = Add<UpgradeController>(scene, "GameSpeed", economy, [](UpgradeController& u) {
        u.id = "game_speed";
        u.prefix = "game_speed";
        u.title = "Game speed";
        u.basePrice = 200;
        u.increaseMethod = IncreaseMethod::Percent;
        u.priceIncrease = 1;
        u.maxLevel = 3;
    });
    auto& speedModifier = AddUpgradeModifier(scene, gameSpeed, 1, 0.25f, 2);

    auto& flatBonus =
        Add<StaticModifierController>(scene, "SaleBonus", economy, [](StaticModifierController& m) {
            m.type = ModifierType::Add;
            m.modifier = 2;
        });
    auto& sale = Add<ProductController>(scene, "HybridSale", economy, [&](ProductController& p) {
        p.id = "hybrid_sale";
        p.basePrice = 5;
        p.priceModifiers = {&bonusModifier, &flatBonus};
        p.xp = 10;
    });
    auto& reward = Add<ProductController>(scene, "LevelReward", economy, [&](ProductController& p) {
        p.id = "level_reward";
        p.baseProduct = &sale;
        p.baseProductPriceMethod = BaseProductMethod::CurrentPrice;
        p.baseProductIncreaseMethod = IncreaseMethod::Percent;
        p.baseProductIncrease = 4;
    });
    auto& requirement =
        Add<LevelModifierController>(scene, "LevelXp", economy, [](LevelModifierController& m) {
            m.baseModifier = 30;
            m.modifierIncrease = 20;
        });

    Add<IdleManager>(scene, "IdleManager", economy, [&](IdleManager& m) {
        m.saveImplementation = &save;
        m.levelModifier = &requirement;
        m.levelReward = &reward;
        m.maxLevel = 50;
        m.currencies = {&money, &gems};
        m.upgrades = {&walking, &income, &bonus, &gameSpeed};
        m.speedMultipliers = {&speedModifier};
    });
    Add<DemoEarner>(scene, "Earner", nullptr, [&](DemoEarner& earner) {
        earner.incomeModifier = &incomeModifier;
        earner.sale = &sale;
    });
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
