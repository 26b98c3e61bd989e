/*
 * Every state change runs through Fade, which either sets the group's alpha at once or tweens it,
 * and switches the screen's object on before a fade-in and off after a fade-out. Init jumps
 * straight to hidden, while Enter and Exit animate over the duration field.
 */
#include "ui/FadeCanvasStateTransition.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "ui/BaseCanvasState.h"

using namespace platform;

void FadeCanvasStateTransition::Init(BaseCanvasState& state) {
    BaseCanvasStateTransition::Init(state);
    Fade(state, false, true);
}

void FadeCanvasStateTransition::Enter(BaseCanvasState& state) {
    BaseCanvasStateTransition::Enter(state);
    Fade(state, true, false);
}

void FadeCanvasStateTransition::Exit(BaseCanvasState& state) {
    BaseCanvasStateTransition::Exit(state);
    Fade(state, false, false);
}

void FadeCanvasStateTransition::Fade(BaseCanvasState& state, bool active, bool instant) const {
    SceneObject* canvas = state.canvas.Get();
    if (!canvas)
        return;
    CanvasGroup* group = state.canvasGroup.Get();
    const float end = active ? 1.0f : 0.0f;
    if (instant) {
        if (group)
            group->SetAlpha(end);
        canvas->SetActive(active);
        return;
    }
    if (active)
        canvas->GetTransform().SetAsLastSibling();  // drawn above its siblings
    if (!group) {
        canvas->SetActive(active);
        return;
    }
    // Switched on before the tween starts, so the rising alpha can be seen. On the way out the
    // object stays on until OnComplete.
    if (active)
        canvas->SetActive(true);
    // A leave during the entry fade continues from wherever the alpha got to.
    Tweens().Kill(group);
    // The callbacks run on later frames, so they capture Refs and test them instead of relying on
    // the raw pointers.
    Ref<CanvasGroup> target(group);
    Ref<SceneObject> screen(canvas);
    DOFloat([target] { return target ? target->Alpha() : 0.0f; },
            [target](float alpha) {
                if (target)
                    target->SetAlpha(alpha);
            },
            end, duration)
        .SetTarget(group)
        .SetLink(*canvas)
        .OnComplete([screen, active] {
            if (!active && screen)
                screen->SetActive(false);
        });
}
