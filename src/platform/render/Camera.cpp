/*
 * Picks the camera in use and converts between world space and screen pixels. Cameras enter a
 * shared list on construction and leave it on destruction, and Main scans that list. The
 * conversions in both directions go through ViewProjection, which builds on ViewMatrix; both reuse
 * cached matrices until the placement, the projection settings or the screen size change.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {
std::vector<Camera*> cameras;
uint64_t enableCounter = 0;
}  // namespace

Camera::Camera() {
    cameras.push_back(this);
}

Camera::~Camera() {
    std::erase(cameras, this);
}

void Camera::OnEnable() {
    // Incremented before use, so 0 is left for a camera that was never enabled, and enabling one
    // again makes it the newest.
    enabledOrder_ = ++enableCounter;
}

// With priorities 0, 0 and -1 enabled in that order, the second camera wins: it ties with the
// first but is newer, and the third loses on priority. Without a current engine there is no scene
// filter, and cameras of all scenes compete.
Camera* Camera::Main() {
    const Scene* scene = Engine::HasCurrent() ? &Engine::Current().GetScene() : nullptr;
    Camera* best = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled() || camera->IsDestroyMarked())
            continue;
        if (scene && &camera->GetScene() != scene)
            continue;
        if (!best || camera->priority_ > best->priority_ ||
            (camera->priority_ == best->priority_ && camera->enabledOrder_ > best->enabledOrder_)) {
            best = camera;
        }
    }
    return best;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    if (transform.Version() == cached_.transformVersion)
        return cached_.view;
    // Scale is not part of a view.
    glm::mat4 placement = glm::mat4_cast(transform.Rotation());
    placement[3] = glm::vec4(transform.Position(), 1.0f);
    cached_.view = glm::inverse(placement);
    cached_.transformVersion = transform.Version();
    // No real screen has a negative size, so the next ViewProjection is sure to rebuild.
    cached_.screenSize = glm::vec2(-1.0f);  // the view-projection follows the view
    return cached_.view;
}

// The last component keeps an orthographic size of 60 from matching a field of view of 60 degrees.
glm::vec4 Camera::ProjectionKey() const {
    const bool orthographic = projection_ == Projection::Orthographic;
    return {orthographic ? orthographicSize_ : fieldOfView_, near_, far_, orthographic ? 1.0f : 0.0f};
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (projection_ == Projection::Orthographic) {
        // Size 5 at aspect 1.6 shows 16 by 10 world units.
        const float halfHeight = orthographicSize_;
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::mat4 Camera::ViewProjection(glm::vec2 screenSize) const {
    // This must run before the comparison below, because a moved camera is noticed here and resets
    // cached_.screenSize.
    const glm::mat4 view = ViewMatrix();
    if (screenSize == cached_.screenSize && ProjectionKey() == cached_.projection)
        return cached_.viewProjection;
    // A screen of zero height gets a square aspect instead of a division by zero.
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    cached_.viewProjection = ProjectionMatrix(aspect) * view;
    cached_.screenSize = screenSize;
    cached_.projection = ProjectionKey();
    return cached_.viewProjection;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const glm::vec4 clip = ViewProjection(screenSize) * glm::vec4(world, 1.0f);
    // Depth comes from view space because clip-space z is not a world distance under perspective.
    const float depth = (ViewMatrix() * glm::vec4(world, 1.0f)).z;
    // Behind a perspective camera w is negative; dividing by |w| keeps such a point on its own side of
    // the screen instead of mirroring it (off-screen markers point the right way), and z < 0 says it is
    // behind.
    const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to pixels: an ndc.x of 0.5 on a screen 1920 wide gives 0.75 * 1920 = 1440.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, depth};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return WorldToScreenPoint(world, Screen::Size());
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint, glm::vec2 screenSize) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screenPoint), screenSize);
    // The ray starts on the near plane; walk to the requested distance along the forward axis.
    const glm::vec3 forward = GetTransform().Forward();
    const float alongForward = glm::dot(ray.direction, forward);
    const float startDepth = glm::dot(ray.origin - GetTransform().Position(), forward);
    // A slanted ray has to travel further than the depth it gains. For depth 10, a start at 0.3
    // and alongForward 0.8, the distance is 9.7 / 0.8 = 12.125.
    return ray.GetPoint((screenPoint.z - startDepth) / alongForward);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ViewProjection(screenSize));
    // The pixel is unprojected at both ends of the OpenGL depth range, -1 for the near plane and 1
    // for the far one. The division by w must come before the subtraction, since the two points
    // have different w under perspective.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    return ScreenPointToRay(screenPoint, Screen::Size());
}

}  // namespace platform
