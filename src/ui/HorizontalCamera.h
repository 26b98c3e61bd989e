#pragma once

#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

// Keeps the camera's horizontal field of view (and an orthographic view's horizontal extent) the same
// whatever the screen's aspect ratio, so a portrait phone shows as much width of the world as any screen.
class HorizontalCamera : public platform::Component {
public:
    static void Fields(platform::FieldList<HorizontalCamera>& f) {
        f.Add("m_fieldOfView", &HorizontalCamera::m_fieldOfView);
        f.Add("m_orthographicSize", &HorizontalCamera::m_orthographicSize);
    }

    // Horizontal, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // At aspect ratio 1.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);

    float LastAspect() const { return lastAspect; }

    void OnEnable() override;
    void Update() override;

private:
    platform::Camera* GetCamera();
    void Adjust(float aspect);
    static float ScreenAspect();

    platform::Ref<platform::Camera> m_camera;
    float lastAspect = 0.0f;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
};
