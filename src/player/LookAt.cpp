/*
 * Awake settles the target, and Update faces it using the target's own up axis, so the object
 * rolls along with it.
 */
#include "player/LookAt.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

using namespace platform;

void LookAt::Awake() {
    if (!target) {
        if (Camera* main = Camera::Main())
            target = &main->GetSceneObject();
    }
}

void LookAt::Update() {
    const SceneObject* seen = target.Get();
    if (!seen)
        return;
    Transform& own = GetTransform();
    const Transform& other = seen->GetTransform();
    const glm::vec3 toward = other.Position() - own.Position();
    // Coinciding positions give no direction to face.
    if (glm::dot(toward, toward) < 1e-12f)
        return;
    // Multiplying on the right applies the extra turn in the already turned object's axes.
    own.SetRotation(LookRotation(toward, other.Up()) * QuaternionFromEuler(rotation));
}
