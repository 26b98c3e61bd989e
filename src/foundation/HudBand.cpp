#include "foundation/HudBand.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

float HudBand::Height() {
    const HudBand* band = current_.Get();
    return band ? band->Measure() : 0.0f;
}

float HudBand::Fraction() {
    const float screenHeight = platform::Screen::Size().y;
    return screenHeight > 0.0f ? Height() / screenHeight : 0.0f;
}

bool HudBand::Covers(glm::vec2 screenPoint) {
    return screenPoint.y > platform::Screen::Size().y - Height();
}

void HudBand::Awake() {
    current_ = this;
}

void HudBand::OnDestroy() {
    if (current_.Get() == this)
        current_ = nullptr;
}

float HudBand::Measure() const {
    const float screenHeight = platform::Screen::Size().y;
    float lowest = screenHeight;
    for (const platform::Ref<platform::RectTransform>& panel : panels) {
        if (const platform::RectTransform* rect = panel.Get())
            lowest = std::min(lowest, rect->ScreenRect().min.y);
    }
    return std::clamp(screenHeight - lowest, 0.0f, screenHeight);
}
