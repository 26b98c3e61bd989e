#include "player/FollowCamera.h"

#include "foundation/Smoothing.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace platform;

void FollowCamera::Start() {
    if (const SceneObject* followed = target.Get())
        GetTransform().SetPosition(followed->GetTransform().Position() + offset);
}

void FollowCamera::LateUpdate() {
    const SceneObject* followed = target.Get();
    if (!followed)
        return;
    Transform& own = GetTransform();
    const glm::vec3 wanted = followed->GetTransform().Position() + offset;
    own.SetPosition(SmoothDamp(own.Position(), wanted, velocity, smoothTime, Time::deltaTime()));
}
