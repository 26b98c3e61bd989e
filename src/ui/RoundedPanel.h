#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace platform {
template <typename T>
class FieldList;
class Texture;
}  // namespace platform

// Gives the image on its object a rounded body with a soft drop shadow, drawn to the rectangle's size
// (so corners stay round on any shape) and redrawn when the size changes. The body is inset from the
// rectangle by the shadow's size; the image's colour tints the body.
class RoundedPanel : public platform::Component {
public:
    float cornerRadius = 24;  // canvas units
    float shadowSize = 12;    // canvas units of blur around the body
    glm::vec2 shadowOffset{0, -6};
    float shadowAlpha = 0.35f;
    float rimWidth = 3;  // a slightly darker rim, canvas units
    float pixelsPerUnit = 0.5f;

    static void Fields(platform::FieldList<RoundedPanel>& f);

    // The body's rectangle in the own rectangle's units, around its pivot.
    glm::vec4 BodyRect() const;

    void Start() override;
    void LateUpdate() override;

private:
    void Redraw(glm::vec2 size);

    glm::vec2 drawnSize_{-1.0f};
    std::shared_ptr<platform::Texture> texture_;
};

// Sets the image on its object to one of the game's icons by name. A species' name shows the same
// sign as its stations, in its own colour, once the game manager's catalogue is there to say it.
class UiIcon : public platform::Component {
public:
    std::string icon;

    static void Fields(platform::FieldList<UiIcon>& f);
    void Awake() override;
    void Start() override;
};
