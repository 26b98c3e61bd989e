#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class Animator;
class CharacterController;
}  // namespace platform

// Walks a pet with a character mover from the direction keys, relative to a third-person camera, turning
// its body smoothly, driving its walk animation and showing its rope while its animation hunts.
class PetMovementController : public platform::Component {
public:
    static void Fields(platform::FieldList<PetMovementController>& f);

    platform::Ref<platform::CharacterController> characterMover;
    // The camera whose heading is "forward".
    platform::Ref<platform::SceneObject> thirdCam;
    std::vector<platform::Ref<platform::SceneObject>> rope;
    float speed = 5;
    float turnSmooth = 0.1f;
    float turnSmoothVelocity = 0;
    // The body that turns.
    platform::Ref<platform::SceneObject> character;
    // The first animation controller among the children, found before the first frame.
    platform::Ref<platform::Animator> animator;

    void ActivateRope(bool activate);

    void Start() override;
    void FixedUpdate() override;
};
