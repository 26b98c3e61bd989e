#pragma once

#include <utility>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

class UnlockableController;

// Whenever a tile or a station is bought in play, pulls the camera in use back for a moment (when it
// follows the player) so the player sees what opened. Watches every unlockable of the scene.
class UnlockReveal : public platform::Component {
public:
    static void Fields(platform::FieldList<UnlockReveal>& f);

    void Start() override;
    void OnDestroy() override;
    // Pulls back the rig of the camera in use, when it is one that follows.
    static void RevealNow();

private:
    std::vector<std::pair<platform::Ref<UnlockableController>, platform::ListenerId>> watched_;
};
