#pragma once

#include "ui/SelfFittingBox.h"

// Makes its rectangle exactly as tall as its content prefers, once the width is settled.
class VerticalBox : public SelfFittingBox {
public:
    void CalculateLayoutInputHorizontal() override { m_Tracker.Clear(); }
    void CalculateLayoutInputVertical() override { HandleSelfFittingAlongAxis(1); }
    void HandleSelfFittingAlongAxis(int axis) override;
};
