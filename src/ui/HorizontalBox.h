#pragma once

#include "ui/SelfFittingBox.h"

// Makes its rectangle exactly as wide as its content prefers; the height is left alone.
class HorizontalBox : public SelfFittingBox {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void HandleSelfFittingAlongAxis(int axis) override;
};
