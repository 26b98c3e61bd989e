#pragma once

#include <glm/glm.hpp>
#include <unordered_map>

namespace platform {
class Scene;
}  // namespace platform

class InteractionController;

namespace app {

// Where the player stands to interact with each controller: the middle of its player trigger's
// volume, else the controller itself. Looked up afresh at every decision.
class StandingPoints {
public:
    void Refresh(const platform::Scene& scene);
    glm::vec3 At(const InteractionController& controller) const;

private:
    std::unordered_map<const InteractionController*, glm::vec3> points_;
};

}  // namespace app
