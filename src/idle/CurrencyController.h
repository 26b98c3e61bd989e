#pragma once

#include "idle/IdleEntityController.h"
#include "persistence/ISavedEntityListener.h"

namespace IdleFramework {

class CurrencyData;

// A named, saved, non-negative balance: money, a species' caught count, the unlocked tiles.
class CurrencyController : public IdleEntityController, public ISavedEntityListener {
public:
    CurrencyData* currencyData = nullptr;
    float amount = -1;  // an authored -1 means 0

    static void Fields(platform::FieldList<CurrencyController>& f);

    std::string EntityType() const override { return "Currency"; }
    CurrencyData* GetCurrencyData() const { return currencyData; }
    std::string Title() const;
    std::string Icon() const;

    float Amount() const { return amount; }
    // Validates when the value changes and marks the balance for saving in every case.
    void SetAmount(float value);
    void AddAmount(float value) { SetAmount(amount + value); }
    bool TryRemoveAmount(float value);

    void Awake() override;
    void Validate() override;
    void SaveState(SavedEntityData& saveData) override;
    void LoadSavedState(SavedEntityData& saveData) override;
    // A balance is never negative; past a thousand trillion it can only come from a damaged save.
    void AddSavedRanges(SavedRanges& ranges) const override;

    static constexpr double kMaxBalance = 1e15;

private:
    std::string SaveKey() const { return prefix + "_amount"; }
};

}  // namespace IdleFramework
