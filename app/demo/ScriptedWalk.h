#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "player/KeyboardWalker.h"

namespace app {

// Walks the character's mover towards each waypoint in turn, as a player holding the stick would.
struct ScriptedWalk : platform::Component, IWalkScript {
    std::vector<glm::vec3> waypoints;
    float speed = 3.0f;
    size_t next = 0;

    static void Fields(platform::FieldList<ScriptedWalk>& fields);
    void Update() override;
    bool Steering() const override { return next < waypoints.size(); }
};

}  // namespace app
