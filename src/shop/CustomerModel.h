#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class Animator;
}  // namespace platform

// A customer's look, composed at creation from primitives: a capsule body in a shirt colour, a head,
// hair, and a small hat on some; the colours are drawn from the game's random generator, so every
// customer looks a little different. The body bobs while the customer walks.
class CustomerModel : public platform::Component {
public:
    static constexpr const char* kBodyName = "Body";

    static void Fields(platform::FieldList<CustomerModel>& f);

    // Chance of a hat, 0 to 1.
    float hatChance = 0.4f;

    platform::SceneObject* Body() const { return body.Get(); }
    bool HasHat() const { return hasHat; }

    void Awake() override;

private:
    platform::Ref<platform::SceneObject> body;
    bool hasHat = false;
};
