/*
 * Covers the view with a coloured image and fades it by tweening the alpha of its canvas group.
 * Fade asks GetCanvas for the cover, which is built on first use and built again after a setter
 * has changed the colour, duration or camera. The setters only mark it dirty, so a running fade
 * keeps its cover until the next one starts.
 */
#include "ui/CameraFade.h"

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// The game runs on flat screens only; a head-mounted display would need the cover in world space.
bool HeadMountedDisplayLoaded() {
    return false;
}

}  // namespace

void CameraFade::Fields(FieldList<CameraFade>& f) {
    f.Add("m_fadeColor", &CameraFade::m_fadeColor);
    f.Add("m_fadeDuration", &CameraFade::m_fadeDuration);
}

void CameraFade::SetFadeColor(glm::vec4 color) {
    if (color == m_fadeColor)
        return;
    m_fadeColor = color;
    m_dirty = true;
}

void CameraFade::SetFadeDuration(float seconds) {
    if (seconds == m_fadeDuration)
        return;
    m_fadeDuration = seconds;
    m_dirty = true;
}

// Looks up the main camera when none is held and keeps it from then on; null if there is no
// camera.
Transform* CameraFade::CameraTransform() {
    if (!m_cameraTransform) {
        if (Camera* camera = Camera::Main())
            m_cameraTransform = &camera->GetSceneObject();
    }
    return m_cameraTransform ? &m_cameraTransform->GetTransform() : nullptr;
}

// Null drops the current choice, so the next build falls back to the main camera.
void CameraFade::SetCameraTransform(Transform* transform) {
    SceneObject* object = transform ? &transform->Owner() : nullptr;
    if (m_cameraTransform.Get() == object)
        return;
    m_cameraTransform = object;
    m_dirty = true;
}

SceneObject& CameraFade::GetCanvas() {
    if (m_canvasObject && m_dirty) {
        GetScene().Destroy(*m_canvasObject);
        m_canvasObject = nullptr;
    }
    if (!m_canvasObject)
        BuildCover();
    m_canvas->SetRenderMode(HeadMountedDisplayLoaded() ? CanvasRenderMode::WorldSpace
                                                       : CanvasRenderMode::ScreenSpaceOverlay);
    return *m_canvasObject;
}

void CameraFade::BuildCover() {
    m_dirty = false;
    SceneObject& cover = GetScene().CreateObject("CameraFade");
    // Stays inactive until Fade switches it on.
    cover.SetActive(false);
    cover.GetTransform().SetLocalPosition({0, 0, 1});
    RectTransform& rect = cover.AddComponent<RectTransform>();
    rect.SetSizeDelta({10, 10});
    Canvas& canvas = cover.AddComponent<Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    Image& image = cover.AddComponent<Image>();
    image.SetColor(m_fadeColor);
    CanvasGroup& group = cover.AddComponent<CanvasGroup>();
    group.SetAlpha(0.0f);
    // Keeps its local placement, so it sits one unit in front of the camera.
    cover.GetTransform().SetParent(CameraTransform(), false);
    m_canvasObject = cover;
    m_canvas = canvas;
    m_image = image;
    m_canvasGroup = group;
}

// The cover stays active afterwards, so the view remains hidden until FadeIn, which switches it
// off.
Routine CameraFade::FadeOut(float duration) {
    return Fade(duration, 0.0f, 1.0f, false);
}

Routine CameraFade::FadeIn(float duration) {
    return Fade(duration, 1.0f, 0.0f, true);
}

Routine CameraFade::Fade(float duration, float from, float to, bool deactivateAtEnd) {
    // Weak references, because the cover can be destroyed while this routine is waiting, for
    // example when another fade rebuilds it.
    Ref<SceneObject> cover(GetCanvas());
    cover->SetActive(true);
    // A negative duration selects the authored one; zero is passed on as it is.
    if (duration < 0.0f)
        duration = m_fadeDuration;
    Ref<CanvasGroup> group = m_canvasGroup;
    group->SetAlpha(from);
    Tween fade = DOFloat([group] { return group ? group->Alpha() : 0.0f; },
                         [group](float alpha) {
                             if (group)
                                 group->SetAlpha(alpha);
                         },
                         to, duration)
                     .SetLink(*cover);
    // The tween handle is captured by value, so the condition does not depend on this local.
    co_await WaitWhile([fade] { return fade.IsActive(); });
    if (deactivateAtEnd && cover)
        cover->SetActive(false);
}
