/*
 * Scales a ring between minScale and maxScale as the player leaves and enters. The physics events
 * only set inside; ShowState, run from Awake and each Update, acts when that differs from the
 * state last shown.
 */
#include "interaction/TriggerShapeController.h"

#include "foundation/PlayerAvatar.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {

bool IsPlayer(const platform::Collider& other) {
    // Searches the parents too, since the collider may sit on a child of the avatar.
    return other.GetSceneObject().GetComponentInParent<PlayerAvatar>() != nullptr;
}

}  // namespace

void TriggerShapeController::OnValidate() {
    if (!collider)
        collider = GetComponent<platform::SphereCollider>();
    if (platform::SphereCollider* volume = collider.Get())
        volume->SetRadius(radius);
    // Full size is for authoring only; Awake brings the ring to minScale.
    if (platform::SceneObject* shown = ring.Get())
        shown->GetTransform().SetLocalScale(glm::vec3(maxScale));
}

void TriggerShapeController::OnTriggerEnter(platform::Collider& other) {
    if (IsPlayer(other))
        inside = true;
}

void TriggerShapeController::OnTriggerExit(platform::Collider& other) {
    if (IsPlayer(other))
        inside = false;
}

void TriggerShapeController::ShowState(bool instant) {
    // Since _inside starts as true and inside as false, the call from Awake passes this test and
    // sets the small scale without a tween. Later calls start one tween per change.
    if (inside == _inside)
        return;
    _inside = inside;
    platform::SceneObject* shown = ring.Get();
    if (!shown)
        return;
    const float target = inside ? maxScale : minScale;
    if (instant) {
        shown->GetTransform().SetLocalScale(glm::vec3(target));
    } else {
        platform::DOScale(shown->GetTransform(), target, 0.3f);
    }
}
