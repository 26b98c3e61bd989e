/*
 * Builds ready-made UI objects in a scene: each helper creates a scene object, adds its components
 * and returns a reference to the main one for further setup. The helpers stack: sliders and
 * buttons start from CreateImage, and images and texts from CreateRect, where layer, anchor,
 * pivot, position and size are set. A canvas comes first, because the other helpers need a parent
 * Transform to hang from.
 */
#include "platform/ui/UiFactory.h"

#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace platform::ui {

Canvas& CreateCanvas(Scene& scene, const std::string& name, glm::vec2 referenceResolution, int sortingOrder) {
    SceneObject& object = scene.CreateObject(name);
    object.SetLayer(Layers::kUi);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetReferenceResolution(referenceResolution);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Canvas& CreateWorldCanvas(Scene& scene, const std::string& name, glm::vec2 size,
                          float worldUnitsPerCanvasUnit, Transform* parent) {
    SceneObject& object = scene.CreateObject(name, parent);
    // A scale of 0.01 makes a 200 by 100 canvas cover 2 by 1 world units under an unscaled parent.
    object.GetTransform().SetLocalScale(glm::vec3(worldUnitsPerCanvasUnit));
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    return canvas;
}

RectTransform& CreateRect(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
    SceneObject& object = parent.Owner().GetScene().CreateObject(name, &parent);
    // The child takes its parent's layer, so a tree these helpers build under a CreateCanvas
    // object stays on the UI layer.
    object.SetLayer(parent.Owner().Layer());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Equal anchors pin the rectangle to a point. With the same value as pivot, an anchor of {1,
    // 1} and position {0, 0} put corner on corner instead of overhanging the parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Image& CreateImage(Transform& parent, const std::string& name, glm::vec4 color, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = CreateRect(parent, name, anchor, position, size);
    Image& image = rect.GetSceneObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

TextLabel& CreateText(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = CreateRect(parent, name, anchor, position, size);
    return rect.GetSceneObject().AddComponent<TextLabel>(text, fontSize);
}

Slider& CreateSlider(Transform& parent, const std::string& name, glm::vec4 background, glm::vec4 fill,
                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Image& back = CreateImage(parent, name, background, anchor, position, size);
    Slider& slider = back.GetSceneObject().AddComponent<Slider>();
    Image& fillImage = CreateImage(back.GetTransform(), "Fill", fill);
    // The background carries the Slider, so it should catch the pointer; a fill that took raycasts
    // would be hit in its place.
    fillImage.SetRaycastTarget(false);
    slider.SetFillRect(fillImage.GetComponent<RectTransform>());
    return slider;
}

Button& CreateButton(Transform& parent, const std::string& name, const std::string& text, glm::vec4 color,
                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Image& image = CreateImage(parent, name, color, anchor, position, size);
    Button& button = image.GetSceneObject().AddComponent<Button>();
    // Text height follows the button: the default 80 units give a font size of 36.
    TextLabel& label = CreateText(image.GetTransform(), "Text", text, size.y * 0.45f);
    label.GetComponent<RectTransform>()->Stretch();
    // Presses must reach the image that holds the Button, not the label drawn over it.
    label.SetRaycastTarget(false);
    return button;
}

}  // namespace platform::ui
