#pragma once

#include "interaction/InteractionController.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

// An interaction on a rideable creature: the player who walks into its volume climbs onto its seat and
// steers it with the direction keys; left Shift puts the player down again beside it.
class RidingCreatureController : public InteractionController {
public:
    static constexpr float kDismountOffset = 3.0f;

    static void Fields(platform::FieldList<RidingCreatureController>& f);

    platform::Ref<platform::CharacterController> characterMover;
    platform::Ref<platform::SceneObject> mountParent;
    // The riding camera, shown while riding.
    platform::Ref<platform::SceneObject> thirdCam;
    float speed = 5;
    float turnSmooth = 0.1f;
    float turnSmoothVelocity = 0;
    // The creature's animation, found among its children before the first frame.
    platform::Ref<platform::Animator> animator;
    // The player's visual body while riding; empty while nobody rides.
    platform::Ref<platform::SceneObject> character;

    bool IsRidden() const { return static_cast<bool>(character); }

    void Start() override;

protected:
    void StateStep() override;
    void OnInteractionBegin() override;

private:
    void Dismount();
    void Steer();
};
