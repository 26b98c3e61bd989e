#pragma once

#include <glm/glm.hpp>

#include "foundation/Singleton.h"
#include "platform/assets/FieldList.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Canvas;
class CanvasGroup;
class Image;
class SceneObject;
class Transform;
}  // namespace platform

// Covers the camera's view with a flat colour and fades it in or out. The cover is built on the first
// fade and rebuilt after a setting changed.
class CameraFade : public Singleton<CameraFade> {
public:
    static constexpr int kSortingOrder = 1000;

    static void Fields(platform::FieldList<CameraFade>& f);

    glm::vec4 fadeColor() const { return m_fadeColor; }
    void SetFadeColor(glm::vec4 color);
    float fadeDuration() const { return m_fadeDuration; }
    void SetFadeDuration(float seconds);
    // The main camera's, taken and kept when none was set.
    platform::Transform* CameraTransform();
    void SetCameraTransform(platform::Transform* transform);

    // The cover's object, built when missing or out of date.
    platform::SceneObject& GetCanvas();

    // Timed routines for the caller to run; a negative duration uses fadeDuration. The view stays
    // covered after a fade-out; a fade-in ends by deactivating the cover.
    platform::Routine FadeOut(float duration);
    platform::Routine FadeIn(float duration);

private:
    void BuildCover();
    platform::Routine Fade(float duration, float from, float to, bool deactivateAtEnd);

    glm::vec4 m_fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_fadeDuration = 0.3f;
    platform::Ref<platform::SceneObject> m_canvasObject;
    platform::Ref<platform::Canvas> m_canvas;
    platform::Ref<platform::Image> m_image;
    platform::Ref<platform::CanvasGroup> m_canvasGroup;
    platform::Ref<platform::SceneObject> m_cameraTransform;
    bool m_dirty = false;
};
