/*
 * Brings a body part into the scene, spins it and shrinks it away. Start plays an effect and grows
 * the part from nothing, and when that tween completes the station is asked to breed. Update turns
 * it about the random axis drawn in Start, and StartSpawing plays the second effect and scales it
 * down.
 */
#include "player/BodyPartController.h"

#include <glm/gtc/quaternion.hpp>

#include "foundation/Extensions.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "player/BreedingStation.h"

using namespace platform;
namespace Extensions = IdleFramework::Extensions;

BreedingStation* BodyPartController::Station() const {
    return merginController.Get();
}

void BodyPartController::PlayEffect(const Template& effect, glm::vec3 position) {
    if (effect.IsEmpty())
        return;
    SceneObject& spawned = GetScene().Instantiate(effect, position, glm::quat(1, 0, 0, 0));
    const Transform& root = spawned.GetTransform();
    // The particles are looked for on the last child, or on the spawned object itself when it has
    // no children.
    Transform& last = root.ChildCount() > 0 ? root.GetChild(root.ChildCount() - 1) : spawned.GetTransform();
    ParticleEffect* particles = last.Owner().GetComponent<ParticleEffect>();
    if (!particles)
        return;
    particles->SetMaterial(materialVFX);
    GetScene().Destroy(spawned, particles->Duration());
}

void BodyPartController::Start() {
    Transform& own = GetTransform();
    // Taking away its own height puts the effect at height 0 below the part.
    PlayEffect(unmergeVFX, own.Position() - glm::vec3(0.0f, own.Position().y, 0.0f));
    for (Transform* child : own.Children())
        child->SetLocalPosition(Extensions::InsideUnitSphere());
    randomAxis = Extensions::InsideUnitSphere();
    own.SetLocalRotation(Extensions::RandomRotation());
    own.SetLocalScale(glm::vec3(0.0f));
    // The tween may outlast the part, so the callback holds a Ref and checks it instead of using a
    // bare this.
    Ref<BodyPartController> self(this);
    DOScale(own, 1.0f, timeToScale).OnComplete([self] {
        if (BodyPartController* part = self.Get()) {
            if (BreedingStation* station = part->Station())
                station->TryToBreed();
        }
    });
}

void BodyPartController::Update() {
    // An axis drawn at the very centre of the ball has no direction to spin about.
    const float length = glm::length(randomAxis);
    if (length < 1e-6f)
        return;
    Transform& own = GetTransform();
    // At 50 degrees per second, a frame of 0.02 s turns it by 1 degree.
    const glm::quat spin =
        glm::angleAxis(glm::radians(spinningSpeed * Time::deltaTime()), randomAxis / length);
    own.SetRotation(spin * own.Rotation());
}

void BodyPartController::StartSpawing() {
    BreedingStation* station = Station();
    Transform* exit = station ? station->EggExit() : nullptr;
    // Without a station or an egg exit, the effect plays at the part itself.
    PlayEffect(mergeVFX, exit ? exit->Position() : GetTransform().Position());
    DOScale(GetTransform(), 0.0f, kShrinkSeconds);
}
