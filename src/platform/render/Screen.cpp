/*
 * Keeps the drawable size and density in variables private to this file; Set replaces all three
 * together, and the getters answer with the defaults until then.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace platform {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
float screenDensity = 1.0f;
}  // namespace

int Screen::Width() {
    return screenWidth;
}
int Screen::Height() {
    return screenHeight;
}
float Screen::PixelDensity() {
    return screenDensity;
}

void Screen::Set(int newWidth, int newHeight, float pixelDensity) {
    // A minimised window reports 0; keep the maths finite.
    screenWidth = std::max(newWidth, 1);
    screenHeight = std::max(newHeight, 1);
    screenDensity = pixelDensity > 0 ? pixelDensity : 1.0f;
}

glm::vec2 Screen::FromWindowPoint(glm::vec2 windowPoint) {
    // Density 2, height 720: window point (100, 50) scales to (200, 100), then flips to (200,
    // 620).
    const glm::vec2 pixels = windowPoint * screenDensity;
    return {pixels.x, static_cast<float>(screenHeight) - pixels.y};
}

}  // namespace platform
