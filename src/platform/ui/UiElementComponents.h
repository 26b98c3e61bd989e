#pragma once

namespace platform {

// Makes the canvas, rectangles, images, text labels, sliders and buttons known to scene files.
void RegisterUiElementComponents();

}  // namespace platform
