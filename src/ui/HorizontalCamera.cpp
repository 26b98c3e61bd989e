/*
 * Turns a horizontal field of view and size into the vertical ones the camera takes. The
 * conversion sits in Adjust, which runs when a setter changes a value, on enabling, and from
 * Update when the screen's aspect ratio has changed.
 */
#include "ui/HorizontalCamera.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

void HorizontalCamera::SetFieldOfView(float degrees) {
    if (degrees == m_fieldOfView)
        return;
    m_fieldOfView = degrees;
    Adjust(ScreenAspect());
}

void HorizontalCamera::SetOrthographicSize(float size) {
    if (size == m_orthographicSize)
        return;
    m_orthographicSize = size;
    Adjust(ScreenAspect());
}

void HorizontalCamera::OnEnable() {
    Adjust(ScreenAspect());
}

void HorizontalCamera::Update() {
    const float aspect = ScreenAspect();
    if (aspect != lastAspect)
        Adjust(aspect);
}

Camera* HorizontalCamera::GetCamera() {
    if (!m_camera)
        m_camera = GetComponent<Camera>();
    return m_camera.Get();
}

// The camera draws the whole screen, so its aspect ratio is the screen's.
float HorizontalCamera::ScreenAspect() {
    const glm::vec2 size = Screen::Size();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

void HorizontalCamera::Adjust(float aspect) {
    Camera* camera = GetCamera();
    if (!camera || aspect <= 0.0f)
        return;
    // Recorded only once a camera was found; until then the aspect still differs and Update tries
    // again every frame.
    lastAspect = aspect;
    const float halfHorizontal = glm::radians(m_fieldOfView) * 0.5f;
    // Dividing has to happen on the tangent, not the angle: 60 degrees across at aspect 0.5 needs
    // about 98 degrees vertically. The orthographic size scales directly, from 5 to 10.
    camera->SetFieldOfView(glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect)));
    camera->SetOrthographicSize(m_orthographicSize / aspect);
}
