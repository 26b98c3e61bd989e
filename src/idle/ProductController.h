#pragma once

#include <vector>

#include "idle/IdleEntityController.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

class CurrencyController;
class ModifierController;

// A priced thing that can be sold: a base price (own or inherited from a base product) passed
// through a list of modifiers and rounded to whole coins, and the experience one sale gives.
class ProductController : public IdleEntityController {
public:
    platform::Ref<CurrencyController> currency;
    platform::Ref<ProductController> baseProduct;
    BaseProductMethod baseProductPriceMethod = BaseProductMethod::BasePrice;
    IncreaseMethod baseProductIncreaseMethod = IncreaseMethod::Value;
    float baseProductIncrease = 0;
    float basePrice = 0;
    std::vector<platform::Ref<ModifierController>> priceModifiers;
    float xp = 0;

    static void Fields(platform::FieldList<ProductController>& f);

    std::string EntityType() const override { return "Product"; }
    // The main currency when none is set.
    CurrencyController* Currency() const;
    float BasePrice() const { return basePrice; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }
    float CurrentXp() const { return xp; }

    void AddPriceModifier(ModifierController& modifier);
    void RemovePriceModifier(ModifierController& modifier);
    void ClearPriceModifiers();

    void Awake() override;
    void Validate() override;

private:
    struct Following {
        platform::Ref<ModifierController> modifier;
        platform::ListenerId listener;
    };
    void Follow(ModifierController& modifier);
    void StopFollowing(ModifierController& modifier);

    float currentPrice = 0;
    float currentBasePrice = 0;
    std::vector<Following> following_;
};

}  // namespace IdleFramework
