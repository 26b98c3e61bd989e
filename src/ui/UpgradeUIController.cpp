/*
 * Opens the upgrade canvas when the interaction begins and closes it when it ends, each time after
 * the base class's own handling.
 */
#include "ui/UpgradeUIController.h"

#include "ui/UIManager.h"

void UpgradeUIController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    if (UIManager* ui = UIManager::Instance())
        ui->ActivateUpgradeUI(true);
}

void UpgradeUIController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    if (UIManager* ui = UIManager::Instance())
        ui->ActivateUpgradeUI(false);
}
