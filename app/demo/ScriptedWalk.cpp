/*
 * Steers a character through a list of waypoints, one capped step per frame, and stops for good
 * once the list is used up.
 */
#include "demo/ScriptedWalk.h"

#include <algorithm>

#include "platform/assets/FieldList.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"

namespace app {

// Which waypoint is next is run-time.
void ScriptedWalk::Fields(platform::FieldList<ScriptedWalk>& fields) {
    fields.Add("waypoints", &ScriptedWalk::waypoints).Add("speed", &ScriptedWalk::speed);
}

void ScriptedWalk::Update() {
    auto* mover = GetComponent<platform::CharacterController>();
    if (!mover || next >= waypoints.size())
        return;
    glm::vec3 way = waypoints[next] - GetTransform().Position();
    way.y = 0;
    const float distance = glm::length(way);
    // Close enough counts as arrived, and returning here avoids dividing by a distance of zero.
    if (distance < 0.05f) {
        ++next;
        return;
    }
    // The smaller of the distance left and the frame's step, so the waypoint is not overshot.
    mover->Move(way / distance * std::min(distance, speed * platform::Time::deltaTime()));
}

}  // namespace app
