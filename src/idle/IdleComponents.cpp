/*
 * Describes the economy's components to scene files. Each Fields function lists, under string
 * names, the members a scene may set and the methods its controls may call, and a derived type
 * takes in its base's list through Inherit. RegisterIdleComponents then enters the types
 * themselves. The strings are what scenes refer to: changing one leaves existing scenes without a
 * match, while the C++ member behind it can be renamed freely.
 */
#include "idle/IdleComponents.h"

#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/IdleEnumNames.h"
#include "idle/IdleManager.h"
#include "idle/LevelModifierController.h"
#include "idle/ModifierController.h"
#include "idle/ProductController.h"
#include "idle/TapToFastForward.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeData.h"
#include "idle/UpgradeModifierController.h"
#include "idle/VisualController.h"
#include "persistence/SaveImplementation.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"

namespace IdleFramework {

using platform::FieldList;

void IdleEntityController::Fields(FieldList<IdleEntityController>& f) {
    f.Add("id", &IdleEntityController::id);
    f.Add("prefix", &IdleEntityController::prefix);
    f.Add("onInvalidate", &IdleEntityController::onInvalidate);
    // Validate is virtual, so this one binding reaches the override of the actual component: on a
    // product it recomputes the price, on a level modifier the current modifier.
    f.Method("Validate", &IdleEntityController::Validate);
}

// Level and experience are not authored: the manager starts them at -1 until the save is loaded.
void IdleManager::Fields(FieldList<IdleManager>& f) {
    // The manager is a singleton and not an IdleEntityController, so it has no id or prefix and
    // lists its own onInvalidate and Validate below.
    f.Inherit<Singleton<IdleManager>>();
    f.Add("saveImplementation", &IdleManager::saveImplementation);
    f.Add("maxLevel", &IdleManager::maxLevel);
    f.Add("levelModifier", &IdleManager::levelModifier);
    f.Add("levelReward", &IdleManager::levelReward);
    f.Add("currencies", &IdleManager::currencies);
    f.Add("upgrades", &IdleManager::upgrades);
    f.Add("baseSpeedMultiplier", &IdleManager::baseSpeedMultiplier);
    f.Add("maxAnimationSpeedMultiplier", &IdleManager::maxAnimationSpeedMultiplier);
    f.Add("speedMultipliers", &IdleManager::speedMultipliers);
    f.Add("fastForwardSpeedMultiplier", &IdleManager::fastForwardSpeedMultiplier);
    f.Add("onInvalidate", &IdleManager::onInvalidate);
    f.Add("onSale", &IdleManager::onSale);
    f.Add("onLevelUp", &IdleManager::onLevelUp);
    // Meant for controls in the scene: confirming a level-up, taking its reward, selling, refreshing.
    f.Method("LevelUp", &IdleManager::LevelUp);
    // Pays the money only. It does not raise the level, so a control that confirms and rewards in
    // one step has to call LevelUp as well.
    f.Method("AddLevelUpReward", &IdleManager::AddLevelUpReward);
    f.Method("Validate", &IdleManager::Validate);
    // MakeSale is overloaded, so the cast picks the pointer version, the one that accepts null and
    // then returns false.
    f.Method("MakeSale", static_cast<bool (IdleManager::*)(ProductController*)>(&IdleManager::MakeSale));
    f.Method("AddMoney", &IdleManager::AddMoney);
    f.Method("AddXp", &IdleManager::AddXp);
}

void CurrencyController::Fields(FieldList<CurrencyController>& f) {
    f.Inherit<IdleEntityController>();
    // Also the lookup key: the manager finds the controller of an asset by comparing this pointer.
    f.Add("currencyData", &CurrencyController::currencyData);
    f.Add("amount", &CurrencyController::amount);
    // Both methods end in SetAmount, which validates on a change and marks the balance for saving.
    // Writing the amount field directly does neither.
    f.Method("AddAmount", &CurrencyController::AddAmount);
    f.Method("SetAmount", &CurrencyController::SetAmount);
}

void UpgradeController::Fields(FieldList<UpgradeController>& f) {
    f.Inherit<IdleEntityController>();
    f.Add("title", &UpgradeController::title);
    f.Add("icon", &UpgradeController::icon);
    f.Add("upgradeData", &UpgradeController::upgradeData);
    f.Add("baseUpgrade", &UpgradeController::baseUpgrade);
    // Enumeration fields appear in scenes by name, through the EnumNames specialisations of
    // IdleEnumNames.h. That include looks unused here, but these entries depend on it.
    f.Add("baseUpgradeIncreaseMethod", &UpgradeController::baseUpgradeIncreaseMethod);
    f.Add("baseUpgradeIncrease", &UpgradeController::baseUpgradeIncrease);
    f.Add("basePrice", &UpgradeController::basePrice);
    f.Add("inheritLevel", &UpgradeController::inheritLevel);
    f.Add("inheritPriceMethod", &UpgradeController::inheritPriceMethod);
    f.Add("upgradeModel", &UpgradeController::upgradeModel);
    f.Add("increaseMethod", &UpgradeController::increaseMethod);
    f.Add("priceIncrease", &UpgradeController::priceIncrease);
    // Unlike the player level, an upgrade's level can be authored in the scene.
    f.Add("level", &UpgradeController::level);
    f.Add("maxLevel", &UpgradeController::maxLevel);
    f.Add("unlocked", &UpgradeController::unlocked);
    f.Add("unlocksAtBaseUpgradeLevelMethod", &UpgradeController::unlocksAtBaseUpgradeLevelMethod);
    f.Add("unlocksAtBaseUpgradeLevel", &UpgradeController::unlocksAtBaseUpgradeLevel);
    f.Add("modifiers", &UpgradeController::modifiers);
    f.Add("onUpgrade", &UpgradeController::onUpgrade);
    f.Method("Upgrade", &UpgradeController::Upgrade);
    f.Method("SetUnlockedSelf", &UpgradeController::SetUnlockedSelf);
}

void UpgradeModifierController::Fields(FieldList<UpgradeModifierController>& f) {
    f.Inherit<IdleEntityController>();
    f.Add("upgrade", &UpgradeModifierController::upgrade);
    f.Add("type", &UpgradeModifierController::type);
    f.Add("useRelativeLevel", &UpgradeModifierController::useRelativeLevel);
    f.Add("baseModifier", &UpgradeModifierController::baseModifier);
    f.Add("increaseMethod", &UpgradeModifierController::increaseMethod);
    f.Add("modifierIncrease", &UpgradeModifierController::modifierIncrease);
    f.Add("maxModifier", &UpgradeModifierController::maxModifier);
    f.Add("minModifier", &UpgradeModifierController::minModifier);
    f.Add("unlocksWithUpgrade", &UpgradeModifierController::unlocksWithUpgrade);
}

void StaticModifierController::Fields(FieldList<StaticModifierController>& f) {
    // ModifierController adds no fields of its own, so the entity's list is inherited directly. A
    // field added to that class would need a list there, and this line would have to inherit it
    // instead.
    f.Inherit<IdleEntityController>();
    f.Add("modifier", &StaticModifierController::modifier);
    f.Add("type", &StaticModifierController::type);
}

// The current modifier is not listed because Validate derives it from these values and the player
// level; an authored number would be overwritten.
void LevelModifierController::Fields(FieldList<LevelModifierController>& f) {
    f.Inherit<IdleEntityController>();
    f.Add("type", &LevelModifierController::type);
    f.Add("baseModifier", &LevelModifierController::baseModifier);
    f.Add("increaseMethod", &LevelModifierController::increaseMethod);
    f.Add("modifierIncrease", &LevelModifierController::modifierIncrease);
    f.Add("maxModifier", &LevelModifierController::maxModifier);
}

void ProductController::Fields(FieldList<ProductController>& f) {
    f.Inherit<IdleEntityController>();
    f.Add("currency", &ProductController::currency);
    // Once a base product is set, this product's own basePrice no longer enters its price. The
    // base product's price, changed by baseProductIncrease, takes its place.
    f.Add("baseProduct", &ProductController::baseProduct);
    f.Add("baseProductPriceMethod", &ProductController::baseProductPriceMethod);
    f.Add("baseProductIncreaseMethod", &ProductController::baseProductIncreaseMethod);
    f.Add("baseProductIncrease", &ProductController::baseProductIncrease);
    f.Add("basePrice", &ProductController::basePrice);
    f.Add("priceModifiers", &ProductController::priceModifiers);
    f.Add("xp", &ProductController::xp);
}

// This list does not start from the entity's, so a scene cannot set an id or prefix on a visual
// controller through it.
void VisualController::Fields(FieldList<VisualController>& f) {
    f.Add("minLevel", &VisualController::minLevel);
    f.Add("maxLevel", &VisualController::maxLevel);
    f.Add("sceneObjects", &VisualController::sceneObjects);
    // Bound once here; the level and upgrade variants receive it through Inherit.
    f.Method("UpdateState", &VisualController::UpdateState);
}

// Adds no entries, but gives the registered type a list under its own class.
void VisualLevelController::Fields(FieldList<VisualLevelController>& f) {
    f.Inherit<VisualController>();
}

void VisualUpgradeController::Fields(FieldList<VisualUpgradeController>& f) {
    f.Inherit<VisualController>();
    f.Add("upgrade", &VisualUpgradeController::upgrade);
}

void TapToFastForward::Fields(FieldList<TapToFastForward>& f) {
    f.Add("guiLayers", &TapToFastForward::guiLayers);
    f.Add("tapTimeout", &TapToFastForward::tapTimeout);
    f.Add("tapTime", &TapToFastForward::tapTime);
}

// Has to run before a scene that names these types is loaded. The shared bases, such as
// ModifierController, which is abstract, are not registered, so scenes use the concrete
// subclasses. A new component needs both a Fields function and a line here.
void RegisterIdleComponents() {
    auto& components = platform::ComponentRegistry::Global();
    components.Register<IdleManager>("IdleManager");
    components.Register<CurrencyController>("CurrencyController");
    components.Register<UpgradeController>("UpgradeController");
    components.Register<UpgradeModifierController>("UpgradeModifierController");
    components.Register<StaticModifierController>("StaticModifierController");
    components.Register<LevelModifierController>("LevelModifierController");
    components.Register<ProductController>("ProductController");
    components.Register<VisualLevelController>("VisualLevelController");
    components.Register<VisualUpgradeController>("VisualUpgradeController");
    components.Register<TapToFastForward>("TapToFastForward");
    // Data assets go into a registry of their own: components refer to them, as a currency does to
    // its CurrencyData, and they are not components themselves.
    auto& assets = platform::AssetRegistry::Global();
    assets.Register<CurrencyData>("CurrencyData");
    assets.Register<UpgradeData>("UpgradeData");
}

}  // namespace IdleFramework
