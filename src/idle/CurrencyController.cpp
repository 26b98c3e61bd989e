/*
 * Keeps a currency's balance, its data asset and the save in step. Changes made through SetAmount
 * first validate, which hands this controller to the asset and then raises onInvalidate, and then
 * mark the save dirty. Loading writes the balance directly, so it validates without requesting
 * another save.
 */
#include "idle/CurrencyController.h"

#include "idle/CurrencyData.h"
#include "persistence/SaveImplementation.h"

namespace IdleFramework {

std::string CurrencyController::Title() const {
    return currencyData ? currencyData->Title() : std::string();
}

std::string CurrencyController::Icon() const {
    return currencyData ? currencyData->Icon() : std::string();
}

void CurrencyController::SetAmount(float value) {
    if (value != amount) {
        amount = value;
        Validate();
    }
    SaveManager<SaveData>::SetDirty(this);
}

bool CurrencyController::TryRemoveAmount(float value) {
    // Spending the whole balance is allowed: 5 from 5 leaves 0, while 6 from 5 returns false and
    // changes nothing.
    if (value > amount)
        return false;
    SetAmount(std::max(0.0f, amount - value));
    return true;
}

void CurrencyController::Awake() {
    SaveManager<SaveData>::AddListener(this);
    if (amount == -1)
        amount = 0;
}

void CurrencyController::Validate() {
    if (currencyData)
        currencyData->Validate(*this);
    IdleEntityController::Validate();
}

void CurrencyController::SaveState(SavedEntityData& saveData) {
    saveData.SetValue(SaveKey(), amount);
}

void CurrencyController::LoadSavedState(SavedEntityData& saveData) {
    amount = saveData.GetValue(SaveKey(), amount);
    SetDirty();
}

void CurrencyController::AddSavedRanges(SavedRanges& ranges) const {
    ranges.push_back({SaveKey(), 0, kMaxBalance});
}

}  // namespace IdleFramework
