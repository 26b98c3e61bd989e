#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {
template <typename T>
class FieldList;
class Camera;
class CanvasGroup;
}  // namespace platform

// Screen UI that world labels keep off (the top bar, the tutorial's hint): a label whose rectangle on
// screen would overlap this object's rectangle fades out.
class WorldLabelBlocker : public platform::Component, public platform::Listed<WorldLabelBlocker> {
public:
    static void Fields(platform::FieldList<WorldLabelBlocker>& f);
};

// A label floating in the world (a world canvas, usually a billboard, e.g. a pay spot's price) that never
// covers the screen UI or the player's character, nor shows cut. While its centre is on screen it slides in
// from the left, right and bottom edges to show whole; it fades out while its rectangle still runs past an
// edge (its centre left the screen, or the top edge under the bar), overlaps an active WorldLabelBlocker or
// the player's body, and fades back in once clear. The fade goes through a canvas group on the label's
// object, added when it has none.
class WorldLabel : public platform::Component {
public:
    float fadeSeconds = 0.15f;  // real seconds from shown to hidden

    static void Fields(platform::FieldList<WorldLabel>& f);

    // The label's rectangle on screen in pixels; false when part of it is behind the camera.
    bool ScreenBounds(const platform::Camera& camera, platform::RectTransform::Rect& bounds) const;
    // Whether the label may show now: wholly on screen and clear of every blocker.
    bool Clear() const;

    void Awake() override;
    void LateUpdate() override;

private:
    // Slides the label in from the screen's sides; answers its screen bounds when it stayed where it was,
    // so that a frame projects it once.
    std::optional<platform::RectTransform::Rect> KeepOnScreen(const platform::Camera& camera);
    bool ClearAt(const platform::RectTransform::Rect& bounds) const;
    void Fade(bool shown);

    platform::Ref<platform::CanvasGroup> group_;
    glm::vec3 placedAt_{0.0f};  // the local position the scene gave it
    bool slid_ = false;
};
