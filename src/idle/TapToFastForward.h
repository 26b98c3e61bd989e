#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Component.h"

namespace IdleFramework {

// Runs the game at fast-forward speed for a moment after each tap on the world, and while the S key
// is held. A press that moves before its release is a drag and gives nothing; touches on the user
// interface never reach the world.
class TapToFastForward : public platform::Component {
public:
    // Points closer than this count as the same spot.
    static constexpr float kSameSpotTolerance = 0.00001f;

    int guiLayers = platform::Layers::GetMask("UI");
    float tapTimeout = 0.3f;  // 0 or less switches taps off
    float tapTime = 0;

    static void Fields(platform::FieldList<TapToFastForward>& f);
    // Pointer position at the last press, shared by every instance.
    static inline glm::vec3 downPosition{0.0f};

    void Update() override;

private:
    void HandleTap();
};

}  // namespace IdleFramework
