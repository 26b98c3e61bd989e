#pragma once

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
class SphereCollider;
}  // namespace platform

// Grows a ring around a sphere volume while the player stands in it, and shrinks it again outside.
class TriggerShapeController : public platform::Component {
public:
    static void Fields(platform::FieldList<TriggerShapeController>& f);

    float radius = 1;
    float minScale = 0;
    float maxScale = 1;
    platform::Ref<platform::SceneObject> ring;
    platform::Ref<platform::SphereCollider> collider;

    bool Inside() const { return inside; }

    // Authoring step, after the settings are in place: fits the volume to radius and shows the ring
    // at full size. Not for objects stored in templates.
    void OnValidate();

    void Awake() override { ShowState(true); }
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override { ShowState(false); }

private:
    void ShowState(bool instant);

    bool inside = false;
    bool _inside = true;  // the state last shown
};
