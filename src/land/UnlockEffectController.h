#pragma once

#include "platform/assets/AssetsFwd.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

class UnlockableController;

// Plays a one-shot effect (the confetti of a station opening) where it stands when the unlockable it
// watches is unlocked in play; an unlock read from the save raises nothing, so a load stays quiet.
class UnlockEffectController : public platform::Component {
public:
    static void Fields(platform::FieldList<UnlockEffectController>& f);

    // The unlockable watched; the nearest one on this object or above when not set.
    platform::Ref<UnlockableController> unlockable;
    platform::Template effect;

    void Start() override;
    void OnDestroy() override;
    // Spawns the effect at this object's place and removes it once its particles have faded.
    void Play();

private:
    platform::Ref<UnlockableController> watched_;
    platform::ListenerId listener_ = 0;
};
