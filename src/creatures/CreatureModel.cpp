/*
 * Builds a creature's body from primitive parts when it wakes, then keeps collar, stride and leash
 * in step with the creature's state. Awake looks up the creature and the animator before Build
 * runs, because Build hands the finished body to that animator. Update measures the ground covered
 * since the last frame and turns it into the stride value. LateUpdate decides from the creature's
 * current state and the player's hand whether the leash is drawn.
 */
#include "creatures/CreatureModel.h"

#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureGame.h"
#include "creatures/CreatureLooks.h"
#include "creatures/CreatureStateController.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

namespace {

// Position and scale are both multiplied by size, so a look keeps its proportions: at size 2 a
// part placed 0.5 up sits 1.0 up and is twice as large.
platform::SceneObject& AddPart(platform::Scene& scene, platform::Transform& parent, const CreaturePart& part,
                               float size) {
    platform::SceneObject& piece = scene.CreateObject(part.name, &parent);
    platform::Transform& placement = piece.GetTransform();
    placement.SetLocalPosition(part.position * size);
    placement.SetLocalEulerAngles(part.euler);
    placement.SetLocalScale(part.scale * size);
    auto& renderer = piece.AddComponent<platform::MeshRenderer>(part.shape, part.color);
    renderer.SetMaterial({part.color, !part.glowing});
    return piece;
}

}  // namespace

void CreatureModel::Awake() {
    creature = GetComponent<CreatureStateController>();
    animator = GetSceneObject().GetComponentInChildren<platform::Animator>(true);
    Build();
    lastPosition = GetTransform().Position();
}

void CreatureModel::Build() {
    platform::Scene& scene = GetScene();
    platform::SceneObject& root = scene.CreateObject(kBodyName, &GetTransform());
    root.GetTransform().SetAsFirstSibling();
    body = root;
    partCount = 0;
    for (const CreaturePart& part : CreatureLookParts(look)) {
        AddPart(scene, root.GetTransform(), part, size);
        ++partCount;
    }
    platform::SceneObject& ring = AddPart(scene, root.GetTransform(), CreatureCollar(look), size);
    // Hidden until Update sees wasCaptured, yet counted in partCount like the other parts.
    ring.SetActive(false);
    collar = ring;
    ++partCount;
    // One renderer carries the ground shadow for the whole body, with a radius of 0.45 at size 1
    // and 0.9 at size 2.
    if (auto* renderer = root.GetComponentInChildren<platform::MeshRenderer>())
        renderer->SetBlobShadowRadius(0.45f * size);
    if (platform::Animator* controller = animator.Get()) {
        controller->SetBody(&root.GetTransform());
        controller->Motion().walkParameter = kStrideParameter;
    }
}

void CreatureModel::Update() {
    const glm::vec3 position = GetTransform().Position();
    const float deltaTime = platform::Time::deltaTime();
    glm::vec3 moved = position - lastPosition;
    // Height is dropped so that a hop does not count as walking speed.
    moved.y = 0;
    lastPosition = position;
    const CreatureStateController* owner = creature.Get();
    if (platform::SceneObject* ring = collar.Get(); ring && owner && ring->ActiveSelf() != owner->wasCaptured)
        ring->SetActive(owner->wasCaptured);
    platform::Animator* controller = animator.Get();
    if (!controller)
        return;
    // The creature says walk (2) or idle (0, 1); the stride is how fast it really goes, so the bob keeps
    // step with the ground.
    const bool walking = controller->GetInteger("animation") == 2;
    // A frame of zero length counts as standing still instead of dividing by zero.
    const float speed = deltaTime > 0 ? glm::length(moved) / deltaTime : 0.0f;
    // Moving 0.05 in 0.02 seconds gives a stride of 2.5; a walk slower than 0.5 is raised to 0.5,
    // and idling gives 0 even if the creature is pushed along.
    controller->SetFloat(kStrideParameter, walking ? std::max(speed, 0.5f) : 0.0f);
}

// After the frame's moves, so the rope joins the collar and the hand where they are drawn.
void CreatureModel::LateUpdate() {
    const CreatureStateController* owner = creature.Get();
    const PlayerController* player = CreatureGame::Player();
    const platform::SceneObject* hand = player ? player->RopeParent() : nullptr;
    const platform::SceneObject* ring = collar.Get();
    // Being caught is not enough: a caught creature in another state, such as the enclosure state,
    // has no leash.
    const bool led = owner && hand && ring && owner->wasCaptured &&
                     dynamic_cast<CreatureFollowState*>(owner->CurrentState()) != nullptr;
    // When leading has just ended the leash is still shown, so Show runs once more with led false.
    // The hand or collar may be gone by then, hence the zero positions.
    if (!led && !leash.Shown())
        return;
    leash.Show(GetScene(), led, led ? ring->GetTransform().Position() : glm::vec3(0.0f),
               led ? hand->GetTransform().Position() : glm::vec3(0.0f));
}

void CreatureModel::OnDestroy() {
    leash.Destroy(GetScene());
}
