/*
 * Sets the door's "Open" parameter from trigger events; repeated stay events open it again if one
 * collider leaves while another remains.
 */
#include "land/DoorController.h"

#include "land/AnimationParameters.h"
#include "platform/physics/Collider.h"

void DoorController::Start() {
    animator = GetSceneObject().GetComponentInParent<AnimationParameters>();
}

void DoorController::Open(platform::Collider& other, bool open) {
    AnimationParameters* door = animator.Get();
    // Layer 3 needs bit 8 in mask; a mask of 0 admits nothing.
    if (!door || (mask & (1 << other.GetSceneObject().Layer())) == 0)
        return;
    door->SetBool("Open", open);
}
