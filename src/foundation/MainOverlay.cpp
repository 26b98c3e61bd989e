/*
 * Looks the overlay up in its seam on each call, keeping no pointer between calls.
 */
#include "foundation/MainOverlay.h"

#include "foundation/Seam.h"

void MainOverlay::Refresh() {
    if (MainOverlay* overlay = Seam<MainOverlay>::Get())
        overlay->UpdateMainUI();
}
