/*
 * Start fills in a missing target and puts the camera straight at its offset, so play does not
 * open with a long glide; LateUpdate then eases it along.
 */
#include "player/FollowCamera.h"

#include "foundation/Smoothing.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

using namespace platform;

void FollowCamera::Start() {
    if (!target) {
        if (const PlayerController* player = GetScene().FindObjectOfType<PlayerController>())
            target = &player->GetSceneObject();
    }
    if (const SceneObject* followed = target.Get())
        GetTransform().SetPosition(followed->GetTransform().Position() + offset);
}

void FollowCamera::LateUpdate() {
    const SceneObject* followed = target.Get();
    if (!followed)
        return;
    Transform& own = GetTransform();
    const glm::vec3 wanted = followed->GetTransform().Position() + offset;
    // The velocity field carries the smoothing's speed from frame to frame and must not be reset
    // between calls.
    own.SetPosition(SmoothDamp(own.Position(), wanted, velocity, smoothTime, Time::deltaTime()));
}
