#pragma once

#include <glm/glm.hpp>
#include <string>

namespace platform {

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class Slider;
class TextLabel;
class Transform;

// Short-hands that build the usual UI objects the way a scene file would.
namespace ui {

// A screen canvas scaling from a reference resolution (or a world canvas of that size in canvas units).
Canvas& CreateCanvas(Scene& scene, const std::string& name, glm::vec2 referenceResolution = {1080, 1920},
                     int sortingOrder = 0);
Canvas& CreateWorldCanvas(Scene& scene, const std::string& name, glm::vec2 size,
                          float worldUnitsPerCanvasUnit, Transform* parent = nullptr);
// A child object with a rectangle, anchored at anchor (a point) with this size and position.
RectTransform& CreateRect(Transform& parent, const std::string& name, glm::vec2 anchor = {0.5f, 0.5f},
                          glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100});
Image& CreateImage(Transform& parent, const std::string& name, glm::vec4 color,
                   glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100});
TextLabel& CreateText(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                      glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                      glm::vec2 size = {300, 60});
// A bar: a background image with a fill image child the slider stretches.
Slider& CreateSlider(Transform& parent, const std::string& name, glm::vec4 background, glm::vec4 fill,
                     glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                     glm::vec2 size = {300, 30});
// An image with a button and a centred text label child.
Button& CreateButton(Transform& parent, const std::string& name, const std::string& text, glm::vec4 color,
                     glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                     glm::vec2 size = {240, 80});

}  // namespace ui
}  // namespace platform
