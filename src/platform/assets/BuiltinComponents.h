#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// Floats its object: a bob up and down (along its parent's up) about where it started, holding the
// world rotation it started with, so a marker hung on a turning target keeps the facing it was given.
class Hover : public Component {
public:
    float height = 0.3f;  // metres above and below the start
    float cyclesPerSecond = 1.0f;

    static void Fields(FieldList<Hover>& f) {
        f.Add("height", &Hover::height);
        f.Add("cyclesPerSecond", &Hover::cyclesPerSecond);
    }

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 start_{0.0f};
    glm::quat rotation_{1, 0, 0, 0};
    float seconds_ = 0;
};

// Registers the engine's own components that scene files may name.
void RegisterBuiltinComponents();

}  // namespace platform
