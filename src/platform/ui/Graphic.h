#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

namespace platform {

class Texture;

// A textured, coloured quad in canvas units; the UI renderer batches runs of the same texture.
struct UiQuad {
    glm::vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;  // null draws a plain colour
};

// Something a canvas draws and the pointer can hit: an image or a text label. Needs a RectTransform.
class Graphic : public Component {
public:
    static void Fields(FieldList<Graphic>& f);

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Whether the UI ray cast can hit it.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Adds this graphic's quads in canvas units, with the opacity of the groups above applied.
    virtual void BuildQuads(std::vector<UiQuad>& out, float groupAlpha) const = 0;

private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace platform
