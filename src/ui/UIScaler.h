#pragma once

#include <glm/glm.hpp>

#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

// Grows an object while the player stands in this object's trigger volume and shrinks it back when
// the player leaves; a leave during the growing tween turns it round from wherever the scale is.
class UIScaler : public platform::Component {
public:
    static constexpr float kTweenSeconds = 0.5f;

    platform::Ref<platform::SceneObject> objectToScale;
    glm::vec3 objectScale{1.2f, 1.2f, 1.2f};

    static void Fields(platform::FieldList<UIScaler>& f) {
        f.Add("objectToScale", &UIScaler::objectToScale);
        f.Add("objectScale", &UIScaler::objectScale);
    }

    glm::vec3 OriginalScale() const { return originalScale; }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    static bool IsPlayer(const platform::Collider& other);
    void ScaleTo(glm::vec3 scale);

    glm::vec3 originalScale{0.0f};
};
