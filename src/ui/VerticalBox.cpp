/*
 * Fits the height only; a call for axis 0 does nothing.
 */
#include "ui/VerticalBox.h"

void VerticalBox::HandleSelfFittingAlongAxis(int axis) {
    if (axis != 0)
        FitAlongAxis(1);
}
