#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class TextLabel;
}  // namespace platform

namespace app {

// The on-screen counters: money and level of the economy, the frame's hint line.
class DemoHud : public platform::Component {
public:
    static void Fields(platform::FieldList<DemoHud>& fields);

    platform::Ref<platform::TextLabel> money;
    platform::Ref<platform::TextLabel> level;

    void Update() override;
};

}  // namespace app
