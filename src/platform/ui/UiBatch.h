#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

class Canvas;
class Scene;

// The canvases of a scene in drawing order (lowest sorting order first, creation order among equals);
// nested canvases are listed on their own.
void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);

// The quads of one canvas in drawing order (depth first through its objects, nested canvases left out),
// in canvas units, with group opacity and button tints applied.
void CollectCanvasQuads(const Canvas& canvas, std::vector<UiQuad>& out);

}  // namespace platform
