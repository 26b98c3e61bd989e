/*
 * Watches the egg's body each physics step and, once it is at rest, replaces the egg with a
 * creature that grows from nothing to full size. Without a species the egg stays as it is; with a
 * species that has no template it is removed and nothing appears.
 */
#include "creatures/EggController.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureStateController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

void EggController::Start() {
    rigid = GetComponent<platform::Rigidbody>();
}

void EggController::FixedUpdate() {
    const platform::Rigidbody* body = rigid.Get();
    if (hatched || !body || !creatureData)
        return;
    const glm::vec3 velocity = body->Velocity();
    // The squared length avoids a root: the limit 1e-10 corresponds to a speed of 0.00001.
    if (glm::dot(velocity, velocity) < 1e-10f)
        Hatch();
}

void EggController::Hatch() {
    hatched = true;
    platform::Scene& scene = GetScene();
    if (const platform::Template* source = creatureData->CreatureTemplate()) {
        platform::SceneObject& creature =
            scene.Instantiate(*source, GetTransform().Position(), glm::quat(1, 0, 0, 0));
        // The flag makes the creature's own LateUpdate move it into the enclosure state.
        if (auto* controller = creature.GetComponent<CreatureStateController>())
            controller->isEnclosured = true;
        creature.GetTransform().SetLocalScale(glm::vec3(0.0f));
        platform::DOScale(creature.GetTransform(), 1.0f, kGrowSeconds).SetLink(creature);
    }
    scene.Destroy(GetSceneObject());
}
