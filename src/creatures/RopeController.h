#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"

namespace platform {
template <typename T>
class FieldList;
}

class CreatureStateController;

// The rope thrown at a caught creature: its end flies to the creature, stays on it for a moment and
// the rope goes, giving the player back the rope in the hand.
class RopeController : public platform::Component {
public:
    static constexpr float kLifetimePercent = 1.2f;

    static void Fields(platform::FieldList<RopeController>& f);

    // The end that travels.
    platform::Ref<platform::SceneObject> target;
    float speed = 2;
    float scale = 0.01f;
    platform::Ref<CreatureStateController> creature;

    // Once per rope; later calls change nothing.
    void StartRopeAnimation(CreatureStateController& caught);

    void OnDestroy() override;

private:
    platform::Routine RopeAnimation();
};
