/*
 * Measures how far the HUD reaches down from the top of the screen. The static queries find the
 * band through the Seam that Awake fills and OnDestroy clears, and measure its panels anew on each
 * call.
 */
#include "foundation/HudBand.h"

#include <algorithm>

#include "foundation/Seam.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

float HudBand::Height() {
    const HudBand* band = Seam<HudBand>::Get();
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
    Seam<HudBand>::Fill(*this);
}

void HudBand::OnDestroy() {
    Seam<HudBand>::Clear(*this);
}

float HudBand::Measure() const {
    const float screenHeight = platform::Screen::Size().y;
    // Starting from the top edge makes an empty list give 0; on a screen 1000 high, panels ending
    // at 900 and 850 give 150.
    float lowest = screenHeight;
    for (const platform::Ref<platform::RectTransform>& panel : panels) {
        if (const platform::RectTransform* rect = panel.Get())
            lowest = std::min(lowest, rect->ScreenRect().min.y);
    }
    return std::clamp(screenHeight - lowest, 0.0f, screenHeight);
}
