/*
 * Ties the shop's classes to the names scene files use for them. The Fields functions give a
 * FieldList pairs of a key and a member pointer, use Property where a getter and setter stand in
 * for the member, and call Inherit to take in a base class's list. RegisterShopComponents then
 * enters the classes themselves in the global registry. The strings are data keys: renaming a C++
 * member leaves its key alone, while editing a string changes what scene files must say.
 */
#include "shop/ShopComponents.h"

#include "merging/MergingStationController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/physics/Collider.h"
#include "shop/CashierController.h"
#include "shop/CoinCollectibleController.h"
#include "shop/CollectibleController.h"
#include "shop/CustomerBuyController.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerModel.h"
#include "shop/CustomerSpawnerController.h"
#include "shop/CustomerStateController.h"
#include "shop/DisplayStackController.h"
#include "shop/LauncherCollectibleGenerator.h"
#include "shop/MoneyStackCollectibleGenerator.h"
#include "shop/MoneyStackController.h"
#include "shop/ResourceGenerator.h"
#include "shop/ResourceStackController.h"

using platform::FieldList;

void ResourceController::Fields(FieldList<ResourceController>& f) {
    f.Add("resourceType", &ResourceController::resourceType);
    f.Add("resourceColor", &ResourceController::resourceColor);
    f.Add("value", &ResourceController::value);
    // Of the three components, the pile layout uses only y: ResourceStackController::UpdateStack
    // sums it over the items, so heights of 0.2 and 0.3 put the pole's end at 0.5.
    f.Add("size", &ResourceController::size);
}

void DisplayStackController::Fields(FieldList<DisplayStackController>& f) {
    // The number of anchors is the capacity, since Size() answers positions.size(): three anchors
    // make a stack of three, and there is no separate size key.
    f.Add("positions", &DisplayStackController::positions);
}

void MoneyStackController::Fields(FieldList<MoneyStackController>& f) {
    // The capacity is a private member, so it goes through Size and SetSize. It starts at -1, so
    // the stack stays unbounded until SetSize is given a limit.
    f.Property("size", &MoneyStackController::Size, &MoneyStackController::SetSize);
    f.Add("stackContainer", &MoneyStackController::stackContainer);
    f.Add("maxRows", &MoneyStackController::maxRows);
    f.Add("maxCols", &MoneyStackController::maxCols);
    f.Add("spacing", &MoneyStackController::spacing);
    f.Add("moneyTemplate", &MoneyStackController::moneyTemplate);
}

void ResourceStackController::Fields(FieldList<ResourceStackController>& f) {
    f.Property("size", &ResourceStackController::Size, &ResourceStackController::SetSize);
    // UpdateStack needs both this object and poleEnd; with either one absent it returns before
    // placing anything.
    f.Add("stackContainer", &ResourceStackController::stackContainer);
    // A local position authored on this object does not last: UpdateStack overwrites it with (0,
    // 0, pile height), then leans the items towards the point where that lands in the container's
    // space. With two items of height 1 and a tip 0.4 away in x, the second item sits at 0.4 * 0.5
    // * 0.5 = 0.1.
    f.Add("poleEnd", &ResourceStackController::poleEnd);
}

void ResourceGenerator::Fields(FieldList<ResourceGenerator>& f) {
    f.Add("itemTemplate", &ResourceGenerator::itemTemplate);
    f.Add("force", &ResourceGenerator::force);
    f.Add("randomizeForce", &ResourceGenerator::randomizeForce);
}

// The pick-up volume is the collider on the same object unless one is named.
void CollectibleController::Fields(FieldList<CollectibleController>& f) {
    f.Add("resourceType", &CollectibleController::resourceType);
    f.Add("amount", &CollectibleController::amount);
    f.Add("timeToCollect", &CollectibleController::timeToCollect);
    f.Add("OnCollect", &CollectibleController::OnCollect);
    f.Add("collectible2D", &CollectibleController::collectible2D);
    f.Add("collectCollider", &CollectibleController::collectCollider);
}

void CoinCollectibleController::Fields(FieldList<CoinCollectibleController>& f) {
    f.Add("content", &CoinCollectibleController::content);
}

void CollectibleGenerator::Fields(FieldList<CollectibleGenerator>& f) {
    f.Add("collectibleTemplate", &CollectibleGenerator::collectibleTemplate);
    f.Add("timeToGenerate", &CollectibleGenerator::timeToGenerate);
}

// The cashier whose slots the coins pile on is the one on the same object.
void MoneyStackCollectibleGenerator::Fields(FieldList<MoneyStackCollectibleGenerator>& f) {
    // Brings in collectibleTemplate and timeToGenerate, which CollectibleGenerator lists for
    // itself; only the members added by the derived class are named below.
    f.Inherit<CollectibleGenerator>();
    f.Add("ySize", &MoneyStackCollectibleGenerator::ySize);
}

void LauncherCollectibleGenerator::Fields(FieldList<LauncherCollectibleGenerator>& f) {
    f.Inherit<CollectibleGenerator>();
    f.Add("force", &LauncherCollectibleGenerator::force);
    f.Add("randomizeForce", &LauncherCollectibleGenerator::randomizeForce);
}

void CashierController::Fields(FieldList<CashierController>& f) {
    f.Inherit<InteractionController>();
    f.Add("moneyStack", &CashierController::moneyStack);
    f.Add("cashierTransform", &CashierController::cashierTransform);
    f.Add("customerLine", &CashierController::customerLine);
}

void CustomerManager::Fields(FieldList<CustomerManager>& f) {
    f.Inherit<Singleton<CustomerManager>>();
    f.Add("mergingStations", &CustomerManager::mergingStations);
    f.Add("specialMergingStations", &CustomerManager::specialMergingStations);
    f.Add("cashierMoneyLauncher", &CustomerManager::cashierMoneyLauncher);
    f.Add("customerTemplate", &CustomerManager::customerTemplate);
    // The key is spelled exactly like the member, and CustomerSpawnerController uses the same
    // spelling. Changing either string means changing the scene files that set it.
    f.Add("maxCustumers", &CustomerManager::maxCustumers);
    f.Add("timeout", &CustomerManager::timeout);
    f.Add("timeForNewVisitor", &CustomerManager::timeForNewVisitor);
    f.Add("dstThreshold", &CustomerManager::dstThreshold);
    f.Add("cashier", &CustomerManager::cashier);
    f.Add("visitAmount", &CustomerManager::visitAmount);
    f.Add("onPayment", &CustomerManager::onPayment);
    f.Add("saleXp", &CustomerManager::saleXp);
    f.Add("paidNumber", &CustomerManager::paidNumber);
    f.Add("saleXpPrice", &CustomerManager::saleXpPrice);
    f.Add("customerWaitingLine", &CustomerManager::customerWaitingLine);
}

// customers and timer are not listed because they are running state: the list starts empty and the
// timer at zero.
void CustomerSpawnerController::Fields(FieldList<CustomerSpawnerController>& f) {
    f.Inherit<Singleton<CustomerSpawnerController>>();
    f.Add("mergingStations", &CustomerSpawnerController::mergingStations);
    f.Add("specialMergingStations", &CustomerSpawnerController::specialMergingStations);
    f.Add("customerTemplate", &CustomerSpawnerController::customerTemplate);
    f.Add("maxCustumers", &CustomerSpawnerController::maxCustumers);
    f.Add("timeout", &CustomerSpawnerController::timeout);
}

void CustomerStateController::Fields(FieldList<CustomerStateController>& f) {
    // Only the base class's keys are offered. The station, the creature bought and the payment and
    // visiting flags change as the customer goes about its visit, and begin as absent and false.
    f.Inherit<AICharacterController<BaseCustomerState>>();
}

void CustomerModel::Fields(FieldList<CustomerModel>& f) {
    f.Add("hatChance", &CustomerModel::hatChance);
}

// Listing a class's fields does not make the class known; it also needs a line here, and this must
// run before a scene naming it is loaded. The string and the template type are separate arguments
// that the compiler does not compare, so a copied line with only one half changed still builds.
void RegisterShopComponents() {
    auto& components = platform::ComponentRegistry::Global();
    components.Register<ResourceController>("ResourceController");
    components.Register<DisplayStackController>("DisplayStackController");
    components.Register<MoneyStackController>("MoneyStackController");
    components.Register<ResourceStackController>("ResourceStackController");
    components.Register<ResourceGenerator>("ResourceGenerator");
    components.Register<CollectibleController>("CollectibleController");
    components.Register<CoinCollectibleController>("CoinCollectibleController");
    components.Register<CollectibleGenerator>("CollectibleGenerator");
    components.Register<MoneyStackCollectibleGenerator>("MoneyStackCollectibleGenerator");
    components.Register<LauncherCollectibleGenerator>("LauncherCollectibleGenerator");
    components.Register<CashierController>("CashierController");
    components.Register<CustomerBuyController>("CustomerBuyController");
    components.Register<CustomerManager>("CustomerManager");
    components.Register<CustomerSpawnerController>("CustomerSpawnerController");
    components.Register<CustomerStateController>("CustomerStateController");
    components.Register<CustomerModel>("CustomerModel");
}
