#include "player/ViewFraming.h"

#include <algorithm>
#include <cmath>

#include "foundation/HudBand.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

ViewFraming::Framing ViewFraming::For(float authoredFieldOfView, float aspect, float band) const {
    Framing framing;
    const float authoredHalf = glm::radians(authoredFieldOfView) * 0.5f;
    // The tangent of the half field of view that shows the reference screen's width on this one.
    const float wanted = std::tan(authoredHalf) * std::max(1.0f, referenceAspect / std::max(aspect, 1e-3f));
    const float widest = std::max(glm::radians(maxFieldOfView), glm::radians(authoredFieldOfView)) * 0.5f;
    const float half = std::min(std::atan(wanted), widest);
    framing.fieldOfView = glm::degrees(2.0f * half);
    framing.backOff = focusDistance * (wanted / std::tan(half) - 1.0f);
    // The free part of the screen spans from its bottom to the band; its middle is `band` below the
    // screen's middle in normalised units.
    framing.pitchUp = glm::degrees(std::atan(std::clamp(band, 0.0f, 0.9f) * std::tan(half)));
    return framing;
}

void ViewFraming::Awake() {
    camera_ = GetComponent<platform::Camera>();
    if (const platform::Camera* camera = camera_.Get())
        authoredFieldOfView_ = camera->FieldOfView();
    authoredPosition_ = GetTransform().LocalPosition();
    authoredRotation_ = GetTransform().LocalRotation();
}

void ViewFraming::LateUpdate() {
    platform::Camera* camera = camera_.Get();
    const glm::vec2 screen = platform::Screen::Size();
    if (!camera || screen.y <= 0.0f)
        return;
    const glm::vec2 wanted(screen.x / screen.y, HudBand::Fraction());
    if (wanted == framedFor_)
        return;
    framedFor_ = wanted;
    const Framing framing = For(authoredFieldOfView_, wanted.x, wanted.y);
    camera->SetFieldOfView(framing.fieldOfView);
    // The camera looks along its local +Z; it backs away along the authored line of sight, so the
    // aimed-at point stays where it was, and then tilts up about its own X axis.
    platform::Transform& placement = GetTransform();
    placement.SetLocalPosition(authoredPosition_ + authoredRotation_ * glm::vec3(0, 0, -framing.backOff));
    placement.SetLocalRotation(authoredRotation_ *
                               glm::angleAxis(glm::radians(-framing.pitchUp), glm::vec3(1, 0, 0)));
}
