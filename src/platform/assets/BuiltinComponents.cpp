#include "platform/assets/BuiltinComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {

void Spinner::Update() {
    const float length = glm::length(axis);
    if (length < 1e-6f)
        return;
    const glm::quat step = glm::angleAxis(glm::radians(degreesPerSecond * Time::deltaTime()), axis / length);
    GetTransform().SetLocalRotation(glm::normalize(GetTransform().LocalRotation() * step));
}

void RegisterBuiltinComponents() {
    ComponentRegistry::Global().Register<Spinner>("Spinner");
}

}  // namespace platform
