#pragma once

#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {

struct TweenAwaiter {
    TweenHandle tween;
    bool await_ready() const noexcept { return !tween.IsActive(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes when the tween ends: inside its completion, right after its OnComplete, so what follows the
// wait happens where a completion callback would have; a tween killed without completing (its linked
// object destroyed, say) resumes the routine on the next frame instead. At once for an ended tween.
TweenAwaiter WaitForTween(const TweenHandle& tween);

}  // namespace platform
