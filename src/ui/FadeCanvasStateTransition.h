#pragma once

#include "platform/assets/FieldList.h"
#include "ui/BaseCanvasStateTransition.h"

// Fades a canvas state's screen through the group opacity on its canvas; a screen without one is
// shown and hidden at once.
class FadeCanvasStateTransition : public BaseCanvasStateTransition {
public:
    float duration = 0.2f;

    static void Fields(platform::FieldList<FadeCanvasStateTransition>& f) {
        f.Add("duration", &FadeCanvasStateTransition::duration);
    }

    void Init(BaseCanvasState& state) override;
    void Enter(BaseCanvasState& state) override;
    void Exit(BaseCanvasState& state) override;

private:
    void Fade(BaseCanvasState& state, bool active, bool instant) const;
};
