/*
 * Keeps the drawable size and pixel density in file-local variables, which Set replaces together
 * and the getters and FromWindowPoint read.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace platform {

namespace {
int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
float density = 1.0f;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}
float Screen::PixelDensity() {
    return density;
}

void Screen::Set(int newWidth, int newHeight, float pixelDensity) {
    // A minimised window reports 0; keep the maths finite.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    density = pixelDensity > 0 ? pixelDensity : 1.0f;
}

glm::vec2 Screen::FromWindowPoint(glm::vec2 windowPoint) {
    // Scale before flipping, since height is in pixels: at density 2 and height 1440, (10, 20)
    // becomes (20, 1400).
    const glm::vec2 pixels = windowPoint * density;
    return {pixels.x, static_cast<float>(height) - pixels.y};
}

}  // namespace platform
