#pragma once

#include <glm/glm.hpp>

namespace platform {

// The size of the drawable area in pixels. The window keeps it current; a headless run keeps the
// default, so screen-space maths (projections, UI layout) gives the same answers with or without a display.
// Screen points have their origin at the bottom-left corner with y up.
struct Screen {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int Width();
    static int Height();
    static glm::vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Drawable pixels per window point (2 on a high-density display).
    static float PixelDensity();
    static void Set(int width, int height, float pixelDensity = 1.0f);
    // A position in window points with the origin at the top-left (as SDL reports the mouse and touches)
    // to a screen point.
    static glm::vec2 FromWindowPoint(glm::vec2 windowPoint);
    static void Reset() { Set(kDefaultWidth, kDefaultHeight); }
};

}  // namespace platform
