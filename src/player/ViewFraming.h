#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Camera;
}  // namespace platform

// Frames a camera's view for the screen it draws on. A screen narrower than the one the view was
// authored for shows as much of the world across: the vertical field of view widens up to a limit, and
// past it the camera backs away along its line of sight. And the point the camera is aimed at sits in
// the middle of the screen below the HUD's band rather than in the middle of the screen, so what stands
// around it stays clear of the HUD. Sits on the camera's object and owns its local placement.
class ViewFraming : public platform::Component {
public:
    static void Fields(platform::FieldList<ViewFraming>& f);

    // Width over height of the screen the view was authored for.
    float referenceAspect = 16.0f / 9.0f;
    // The widest vertical field of view in degrees; a narrower screen backs the camera away instead.
    float maxFieldOfView = 65.0f;
    // How far ahead of the camera, along its line of sight, lies the point it is aimed at.
    float focusDistance = 16.0f;

    struct Framing {
        float fieldOfView = 0;  // vertical, degrees
        float backOff = 0;      // extra distance from the aimed-at point along the line of sight
        float pitchUp = 0;      // degrees the view tilts up, lowering the aimed-at point on screen
    };
    // The framing of a view authored with this vertical field of view, on a screen of this aspect ratio
    // whose top `band` (a fraction of its height) the HUD covers.
    Framing For(float authoredFieldOfView, float aspect, float band) const;

    void Awake() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Camera> camera_;
    float authoredFieldOfView_ = 0;
    glm::vec3 authoredPosition_{0.0f};
    glm::quat authoredRotation_{1, 0, 0, 0};
    // The screen last framed for: its aspect ratio and band.
    glm::vec2 framedFor_{-1.0f};
};
