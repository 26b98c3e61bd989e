#include "platform/tween/WaitForTween.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {

void TweenAwaiter::await_suspend(Routine::Handle routine) const {
    RoutineState* state = routine.promise().state;
    if (!state || !state->owner)
        return;
    Scene& scene = state->owner->GetScene();
    RoutineScheduler& scheduler = scene.Routines();
    Wait wait;
    wait.kind = WaitKind::While;
    wait.predicate = [ended = tween] { return ended.IsActive(); };
    wait.wakeKey = scheduler.NewWakeKey();
    // By id and key, not by handle: the routine may be stopped and its frame gone before the tween ends.
    tween.ApplyCompletionWake(
        [&scene, id = state->id, key = wait.wakeKey] { scene.Routines().Wake(id, key, scene.GetClock()); });
    state->wait = std::move(wait);
}

TweenAwaiter WaitForTween(const TweenHandle& tween) {
    return {tween};
}

}  // namespace platform
