#include "land/DoorController.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

void DoorController::Start() {
    animator = GetSceneObject().GetComponentInParent<platform::Animator>();
}

void DoorController::Open(platform::Collider& other, bool open) {
    platform::Animator* door = animator.Get();
    if (!door || (mask & (1 << other.GetSceneObject().Layer())) == 0)
        return;
    door->SetBool("Open", open);
}
