#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class Projection { Perspective, Orthographic };

// A view into the scene. It looks along its object's +Z with +Y up. The camera in use (Main) is the
// active one with the highest priority; among equals the one enabled last wins, so activating a second
// camera object switches to it and deactivating it switches back.
class Camera : public Component {
public:
    static void Fields(FieldList<Camera>& f);

    Camera();
    ~Camera() override;

    static Camera* Main();

    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection projection) { projection_ = projection; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the vertical extent of the view in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    glm::vec4 BackgroundColor() const { return background_; }
    void SetBackgroundColor(glm::vec4 color) { background_ = color; }

    // View space: camera at the origin looking along +Z, +Y up, +X right (left-handed).
    glm::mat4 ViewMatrix() const;
    // To OpenGL clip space (depth -1..1).
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(glm::vec2 screenSize) const;

    // Pixel position (origin bottom-left) and, in z, the distance in front of the camera along its
    // forward axis (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The ray from the near plane through a pixel; z of the point is ignored.
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // The world point at a pixel and a distance in front of the camera (z of the point).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint, glm::vec2 screenSize) const;

    void OnEnable() override;

private:
    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int priority_ = 0;
    glm::vec4 background_{0.49f, 0.73f, 0.89f, 1.0f};
    uint64_t enabledOrder_ = 0;
    // The view and view-projection of the last ask, kept while the camera's placement, its projection
    // and the screen stay the same: labels project many points a frame.
    struct Cached {
        uint64_t transformVersion = ~uint64_t{0};
        glm::mat4 view{1.0f};
        glm::vec2 screenSize{-1.0f};
        glm::vec4 projection{-1.0f};  // field of view or size, near, far, kind
        glm::mat4 viewProjection{1.0f};
    };
    mutable Cached cached_;
    glm::vec4 ProjectionKey() const;
};

}  // namespace platform
