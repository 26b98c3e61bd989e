#pragma once

#include "idle/BaseData.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

class CurrencyController;

// The data asset of a currency: title and icon, and a mirror of its balance for listeners that only
// know the asset.
class CurrencyData : public BaseData<CurrencyController> {
public:
    static void Fields(platform::FieldList<CurrencyData>& f) { f.Inherit<BaseData>(); }

    float amount = 0;
    platform::Ref<CurrencyController> controller;  // cached; found through the idle manager

    float Amount() const { return amount; }
    CurrencyController* Currency();
    bool TryRemoveAmount(float value);

    void Validate(CurrencyController& controller) override;
};

// So much of one currency: prices, rewards, the value of a collectible.
class Amount {
public:
    // The cached currency is found at run time.
    static void Fields(platform::FieldList<Amount>& f) {
        f.Add("currencyData", &Amount::currencyData);
        f.Add("amount", &Amount::amount);
    }

    CurrencyData* currencyData = nullptr;
    float amount = 0;
    platform::Ref<CurrencyController> currency;  // cached; found through the idle manager

    CurrencyController* Currency();
    void AddToCurrency();
    Amount Clone() const;
    void Clone(const Amount& other);
};

}  // namespace IdleFramework
