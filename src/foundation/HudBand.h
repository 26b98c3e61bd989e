#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class RectTransform;
}  // namespace platform

// The strip across the top of the screen that the HUD covers: from the top edge down to the lowest of
// its panels. The cameras frame what matters below it, and the tutorial treats a target inside it as
// out of sight. One per scene, on the HUD's canvas.
class HudBand : public platform::Component {
public:
    static void Fields(platform::FieldList<HudBand>& f);

    // The panels along the top; the band ends below the lowest, shown or not, so the framing does not
    // jump when one of them comes and goes.
    std::vector<platform::Ref<platform::RectTransform>> panels;

    // Pixels from the top edge of the screen to the lower edge of the band; 0 without a band.
    static float Height();
    // The same as a fraction of the screen's height.
    static float Fraction();
    // Whether a screen point (origin bottom-left) lies inside the band.
    static bool Covers(glm::vec2 screenPoint);

    void Awake() override;
    void OnDestroy() override;

private:
    float Measure() const;
};
