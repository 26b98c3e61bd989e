#pragma once

#include <glm/glm.hpp>

#include "creatures/CreatureType.h"
#include "creatures/Leash.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class Animator;
}  // namespace platform

class CreatureStateController;

// The look of a creature, composed from primitives at creation: body, head, ears, legs, tail, wings or
// shell in the species' colours; hybrids combine their parents' parts. It turns the creature's
// "animation" value into the animation controller's stride, so the body bobs while walking and sways
// while idle, and puts a collar on once the creature is caught; while it follows the player, a leash
// runs from the collar to the player's hand.
class CreatureModel : public platform::Component {
public:
    static constexpr const char* kBodyName = "Body";
    static constexpr const char* kCollarName = "Collar";
    static constexpr const char* kStrideParameter = "Stride";

    static void Fields(platform::FieldList<CreatureModel>& f);

    CreatureType look = CreatureType::Beetle;
    // Uniform scale of the whole model.
    float size = 1.0f;

    platform::SceneObject* Body() const { return body.Get(); }
    // Number of primitives the look is made of, collar included.
    int PartCount() const { return partCount; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    bool LeashShown() const { return leash.Shown(); }

private:
    void Build();

    platform::Ref<platform::SceneObject> body;
    platform::Ref<platform::SceneObject> collar;
    platform::Ref<platform::Animator> animator;
    platform::Ref<CreatureStateController> creature;
    Leash leash;
    glm::vec3 lastPosition{0.0f};
    int partCount = 0;
};
