#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class RectTransform;
class TextLabel;
}  // namespace platform

// The player's level and an experience bar towards the next, apart from the hunting level's pill.
class PlayerLevelHud : public platform::Component {
public:
    platform::Ref<platform::TextLabel> levelText;
    // Stretched across its track by the share of the level's experience gathered.
    platform::Ref<platform::RectTransform> xpFill;

    static void Fields(platform::FieldList<PlayerLevelHud>& f);

protected:
    void Update() override;
};
