/*
 * Derives a product's price from its own base price or a base product's, then runs it through the
 * modifiers in list order. Subscriptions to the base product and the modifiers call Validate again
 * when either changes, so a change travels down a chain of products. The following_ list keeps the
 * listener ids needed to unsubscribe from modifiers.
 */
#include "idle/ProductController.h"

#include <algorithm>
#include <cmath>

#include "idle/IdleManager.h"
#include "idle/ModifierController.h"

namespace IdleFramework {

CurrencyController* ProductController::Currency() const {
    if (CurrencyController* own = currency.Get())
        return own;
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->MainCurrency() : nullptr;
}

void ProductController::AddPriceModifier(ModifierController& modifier) {
    priceModifiers.emplace_back(modifier);
    Follow(modifier);
}

void ProductController::RemovePriceModifier(ModifierController& modifier) {
    std::erase_if(priceModifiers, [&](const auto& entry) { return entry.Get() == &modifier; });
    StopFollowing(modifier);
}

void ProductController::ClearPriceModifiers() {
    // The ids live only in following_, so the listeners must be removed before that list is
    // cleared.
    for (Following& entry : following_) {
        if (ModifierController* modifier = entry.modifier.Get())
            modifier->onInvalidate.RemoveListener(entry.listener);
    }
    following_.clear();
    priceModifiers.clear();
}

void ProductController::Awake() {
    if (ProductController* base = baseProduct.Get())
        FollowValidation(base->onInvalidate, this);
    // Modifiers already in the list at this point did not pass through AddPriceModifier, so they
    // are subscribed here.
    for (const auto& modifier : priceModifiers) {
        if (modifier)
            Follow(*modifier);
    }
}

void ProductController::Validate() {
    float price = basePrice;
    if (const ProductController* base = baseProduct.Get()) {
        price =
            baseProductPriceMethod == BaseProductMethod::CurrentPrice ? base->currentPrice : base->basePrice;
        // Percent is a plain factor, not an addition: a base of 40 with an increase of 1.5 gives
        // 60, while Value gives 41.5.
        price = baseProductIncreaseMethod == IncreaseMethod::Percent ? price * baseProductIncrease
                                                                     : price + baseProductIncrease;
    }
    currentBasePrice = price;
    // Order matters: 10 with "add 5" then "times 2" gives 30, the other way round 25.
    for (const auto& modifier : priceModifiers) {
        if (modifier)
            price = modifier->Apply(price);
    }
    // What a product pays or costs is whole coins, however its modifiers grow it.
    currentPrice = std::round(price);
    // Raises onInvalidate last, so followers read the finished price.
    IdleEntityController::Validate();
}

void ProductController::Follow(ModifierController& modifier) {
    following_.push_back(
        {platform::Ref<ModifierController>(modifier), FollowValidation(modifier.onInvalidate, this)});
}

void ProductController::StopFollowing(ModifierController& modifier) {
    std::erase_if(following_, [&](const Following& entry) {
        if (entry.modifier.Get() != &modifier)
            return false;
        modifier.onInvalidate.RemoveListener(entry.listener);
        return true;
    });
}

}  // namespace IdleFramework
