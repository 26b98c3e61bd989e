#pragma once

#include <glm/glm.hpp>

#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"

namespace platform {

// Turns its object steadily about a local axis; small scenery motion for scene files.
class Spinner : public Component {
public:
    glm::vec3 axis{0, 1, 0};
    float degreesPerSecond = 45.0f;

    static void Fields(FieldList<Spinner>& f) {
        f.Add("axis", &Spinner::axis);
        f.Add("degreesPerSecond", &Spinner::degreesPerSecond);
        f.Method("Reverse", &Spinner::Reverse);
    }

    void Reverse() { degreesPerSecond = -degreesPerSecond; }
    void Update() override;
};

// Registers the engine's own components that scene files may name.
void RegisterBuiltinComponents();

}  // namespace platform
