/*
 * Decides when the steps tied to game progress are complete, and builds their names from the
 * objects they watch. Each condition reads the current state rather than waiting for a change, so
 * progress made earlier completes the step at its first check. A watched object that is absent
 * counts as not met, and the step goes on waiting.
 */
#include "onboarding/ProgressOnboardingActions.h"

#include <sstream>

#include "idle/CurrencyController.h"
#include "idle/UpgradeController.h"
#include "land/UnlockableController.h"

namespace {

// Numbers in labels read as the author wrote them: 60, 2.5.
std::string Number(float value) {
    // Default stream formatting drops trailing zeros but keeps six significant digits, so 1234567
    // reads 1.23457e+06.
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

bool CheckUpgradeLevelOnboardingAction::ConditionMet() {
    const IdleFramework::UpgradeController* watched = upgrade.Get();
    return watched && watched->CurrentLevel() >= level;
}

std::string CheckCurrencyOnboardingAction::Name() const {
    const std::string title = amount.currencyData ? amount.currencyData->Title() : std::string();
    return "Check Currency " + Number(amount.amount) + " " + title;
}

bool CheckCurrencyOnboardingAction::ConditionMet() {
    const IdleFramework::CurrencyController* currency = amount.Currency();
    return currency && currency->Amount() >= amount.amount;
}
