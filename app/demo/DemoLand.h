#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace IdleFramework {
class IdleManager;
}
namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

// Walks the character's mover towards each waypoint in turn, as a player holding the stick would.
struct ScriptedWalk : platform::Component {
    std::vector<glm::vec3> waypoints;
    float speed = 3.0f;
    size_t next = 0;

    void Update() override;
};

// The demo's land: a 3 x 3 grid of tiles with the centre one owned, pay spots with prices and tile
// requirements, walls on every edge, a door, a bridge over two tiles, and the player's character
// walked onto the east pay spot with money from the economy. Progress is saved and restored.
class DemoLand {
public:
    // With an economy, the land is paid from its money; without one it brings its own.
    explicit DemoLand(platform::Engine& engine, IdleFramework::IdleManager* economy = nullptr);

    platform::SceneObject& Player() const { return *player_; }

    // Adds "tiles_unlocked" (and the open walls) to a run report.
    void AddLandToReport(nlohmann::ordered_json& report) const;

private:
    platform::Engine& engine_;
    platform::SceneObject* player_ = nullptr;
};

}  // namespace app
