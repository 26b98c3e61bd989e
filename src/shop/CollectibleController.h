#pragma once

#include <vector>

#include "idle/CurrencyData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "shop/CollectEvents.h"
#include "shop/ResourceType.h"

namespace platform {
template <typename T>
class FieldList;
class Collider;
class Transform;
}  // namespace platform

// Something lying in the world that the player picks up by touching it: it flies into the player,
// credits its amount once, vanishes, and sends a copy of its currency icon to the money counter.
// It cannot be picked up during its first second.
class CollectibleController : public platform::Component {
public:
    static void Fields(platform::FieldList<CollectibleController>& f);

    ResourceType resourceType = ResourceType::None;
    IdleFramework::Amount amount;
    // Seconds the screen icon takes to reach the money counter.
    float timeToCollect = 1.0f;
    CollectResourceEvent OnCollect;
    // A screen element with an image; without one no icon flies.
    platform::Template collectible2D;
    platform::Ref<platform::Collider> collectCollider;

    IdleFramework::Amount& Amount() { return amount; }
    bool Collected() const { return collected; }

    void Collect(platform::Transform& target);
    // The fly-in alone; an empty handle when this item is already flying in.
    platform::Tween CollectAnimation(platform::Transform& target);
    // Every enabled collectible, in the order they were enabled.
    static void CollectAll(platform::Transform& target);
    static const std::vector<platform::Ref<CollectibleController>>& Registered();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void FlyIconToMoneyCounter(platform::Transform& target);

    bool collected = false;
};
