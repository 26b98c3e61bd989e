/*
 * Links a currency asset, and an amount of one, to the live controller that holds the balance.
 * Both look the controller up through the idle manager on first use and keep the reference. With
 * no manager or no match, an addition does nothing and a removal returns false.
 */
#include "idle/CurrencyData.h"

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"

namespace IdleFramework {

namespace {

CurrencyController* FindController(CurrencyData* data) {
    IdleManager* manager = IdleManager::Instance();
    return manager && data ? manager->GetCurrency(*data) : nullptr;
}

}  // namespace

CurrencyController* CurrencyData::Currency() {
    if (!controller)
        controller = FindController(this);
    return controller.Get();
}

bool CurrencyData::TryRemoveAmount(float value) {
    CurrencyController* currency = Currency();
    return currency && currency->TryRemoveAmount(value);
}

void CurrencyData::Validate(CurrencyController& source) {
    TrySetProperty(amount, source.Amount());
    BaseData::Validate();
}

CurrencyController* Amount::Currency() {
    if (!currency)
        currency = FindController(currencyData);
    return currency.Get();
}

void Amount::AddToCurrency() {
    if (CurrencyController* target = Currency())
        target->AddAmount(amount);
}

Amount Amount::Clone() const {
    Amount copy;
    // The cached currency is not copied, so the copy looks it up on first use.
    copy.Clone(*this);
    return copy;
}

void Amount::Clone(const Amount& other) {
    amount = other.amount;
    currencyData = other.currencyData;
}

}  // namespace IdleFramework
