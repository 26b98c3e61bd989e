/*
 * Fits the width in the horizontal input pass and ignores the vertical axis.
 */
#include "ui/HorizontalBox.h"

void HorizontalBox::CalculateLayoutInputHorizontal() {
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void HorizontalBox::HandleSelfFittingAlongAxis(int axis) {
    if (axis == 0)
        FitAlongAxis(0);
}
