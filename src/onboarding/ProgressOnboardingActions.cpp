#include "onboarding/ProgressOnboardingActions.h"

#include <sstream>

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "land/UnlockableController.h"

namespace {

// Numbers in labels read as the author wrote them: 60, 2.5.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

std::string UnlockTileOnboardingAction::Name() const {
    return "Unlock " + NameOf(controller.Get());
}

void UnlockTileOnboardingAction::Awake() {
    FindUnderTarget(controller);
}

bool UnlockTileOnboardingAction::ConditionMet() {
    const UnlockableController* unlockable = controller.Get();
    return unlockable && unlockable->Unlocked();
}

std::string CheckUpgradeLevelOnboardingAction::Name() const {
    return "Check " + NameOf(upgrade.Get()) + " level: " + std::to_string(level);
}

std::string CheckUpgradeLevelOnboardingAction::CurrentHint() {
    const IdleFramework::UpgradeController* watched = upgrade.Get();
    const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    if (!watched || !economy || watched->CurrentLevel() >= level)
        return hint;
    return HintForMissingCoins(watched->CurrentPrice() - economy->CurrentMoney());
}

bool CheckUpgradeLevelOnboardingAction::ConditionMet() {
    const IdleFramework::UpgradeController* watched = upgrade.Get();
    return watched && watched->CurrentLevel() >= level;
}

std::string CheckCurrencyOnboardingAction::Name() const {
    const std::string title = amount.currencyData ? amount.currencyData->Title() : std::string();
    return "Check Currency " + Number(amount.amount) + " " + title;
}

std::string CheckCurrencyOnboardingAction::CurrentHint() {
    const IdleFramework::CurrencyController* currency = amount.Currency();
    return currency ? HintForMissingCoins(amount.amount - currency->Amount()) : hint;
}

bool CheckCurrencyOnboardingAction::ConditionMet() {
    const IdleFramework::CurrencyController* currency = amount.Currency();
    return currency && currency->Amount() >= amount.amount;
}
