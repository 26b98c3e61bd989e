#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

// Keeps a camera at a fixed offset from its target, catching up smoothly after every frame's moves. A
// reveal pulls it back along the offset for a moment, to show what opened around the target.
class FollowCamera : public platform::Component {
public:
    static void Fields(platform::FieldList<FollowCamera>& f);

    // The player's character when left empty.
    platform::Ref<platform::SceneObject> target;
    // World offset of the camera from the target.
    glm::vec3 offset{0.0f, 12.0f, -9.0f};
    // Seconds the camera takes to catch up, roughly.
    float smoothTime = 0.25f;
    // How far a reveal pulls the camera back, as a multiple of the offset, and for how long in seconds.
    float revealScale = 1.7f;
    float revealSeconds = 2.0f;

    // Pulls the camera back and brings it in again; a reveal while one runs starts it over.
    void Reveal();
    bool Revealing() const { return revealLeft > 0.0f; }
    // The multiple of the offset the camera is kept at now.
    float OffsetScale() const;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 velocity{0.0f};
    float revealLeft = 0.0f;
};
