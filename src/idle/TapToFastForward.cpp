/*
 * Decides each frame whether the game runs fast and passes the answer to the idle manager. The S
 * key works regardless of the pointer; a tap gives tapTimeout seconds, which run down only while
 * the pointer is off the interface.
 */
#include "idle/TapToFastForward.h"

#include "idle/IdleManager.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/UiEventSystem.h"

namespace IdleFramework {

namespace {

bool SameSpot(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 difference = a - b;
    // Comparing squared lengths avoids a square root.
    return glm::dot(difference, difference) <
           TapToFastForward::kSameSpotTolerance * TapToFastForward::kSameSpotTolerance;
}

}  // namespace

void TapToFastForward::Update() {
    const bool keyHeld = platform::Input::GetKey(platform::Key::S);
    bool fastForward = keyHeld;
    // Over the interface a running fast-forward pauses: tapTime keeps what is left for later.
    const bool overGui = platform::UiEventSystem::PointOverUi(platform::Input::MousePosition(), guiLayers);
    if (!overGui && tapTimeout > 0) {
        // Read before HandleTap changes tapTime, so a tap takes effect on the frame after its
        // release.
        fastForward = keyHeld || tapTime > 0;
        HandleTap();
    }
    if (IdleManager* manager = IdleManager::Instance())
        manager->SetFastForward(fastForward);
}

void TapToFastForward::HandleTap() {
    const glm::vec3 pointer(platform::Input::MousePosition(), 0.0f);
    if (platform::Input::GetMouseButtonUp(0) && SameSpot(pointer, downPosition)) {
        downPosition = glm::vec3(0.0f);
        tapTime = tapTimeout;
    } else if (platform::Input::GetMouseButtonDown(0)) {
        // Remembered so that the release can be told apart from the end of a drag.
        downPosition = pointer;
    } else if (tapTime > 0) {
        tapTime -= platform::Time::deltaTime();
    }
}

}  // namespace IdleFramework
