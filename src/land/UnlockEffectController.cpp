/*
 * Subscribes to the watched unlockable in Start, spawns the effect when it unlocks and times its
 * removal by the effect's own particles.
 */
#include "land/UnlockEffectController.h"

#include <algorithm>
#include <vector>

#include "land/UnlockableController.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// glm takes w first, so this is the identity.
constexpr glm::quat kNoRotation(1, 0, 0, 0);

// Seconds until every particle of a spawned effect has faded.
float FadedAfter(platform::SceneObject& effect) {
    std::vector<platform::ParticleEffect*> particles;
    effect.GetComponentsInChildren(particles, true);
    // Stays 0 when the effect has no emitters, and it is then destroyed without a delay.
    float seconds = 0;
    // The longest emitter decides: durations of 1 s and 2.5 s keep the object for 2.5 s.
    for (const platform::ParticleEffect* emitter : particles)
        seconds = std::max(seconds, emitter->TotalDuration());
    return seconds;
}

}  // namespace

void UnlockEffectController::Start() {
    // Kept apart from the field so that OnDestroy unsubscribes from the same unlockable even if
    // the field has changed since.
    watched_ = unlockable ? unlockable
                          : platform::Ref<UnlockableController>(
                                GetSceneObject().GetComponentInParent<UnlockableController>(true));
    UnlockableController* watched = watched_.Get();
    if (!watched)
        return;
    platform::Ref<UnlockEffectController> self(this);
    listener_ = watched->onUnlock.AddListener([self] {
        if (UnlockEffectController* controller = self.Get())
            controller->Play();
    });
}

void UnlockEffectController::OnDestroy() {
    if (UnlockableController* watched = watched_.Get())
        watched->onUnlock.RemoveListener(listener_);
}

void UnlockEffectController::Play() {
    if (effect.IsEmpty())
        return;
    platform::Scene& scene = GetScene();
    platform::SceneObject& spawned = scene.Instantiate(effect, GetTransform().Position(), kNoRotation);
    scene.Destroy(spawned, FadedAfter(spawned));
}
