#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class Scene;
}

// The rope a caught creature is led on: a chain of short lit cylinders from its collar to the player's
// hand, sagging a little between them, in two alternating tones so it reads as a twisted rope. Its
// pieces stand at the scene's root, so the creature's own turns and bobbing do not skew them.
class Leash {
public:
    static constexpr int kSegments = 6;
    static constexpr float kThickness = 0.09f;

    // Lays the rope from collar to hand, or hides it. The pieces are made the first time it shows.
    void Show(platform::Scene& scene, bool shown, glm::vec3 collar, glm::vec3 hand);
    void Destroy(platform::Scene& scene);
    bool Shown() const { return shown; }

private:
    void Build(platform::Scene& scene);

    std::vector<platform::Ref<platform::SceneObject>> segments;
    bool shown = false;
};
