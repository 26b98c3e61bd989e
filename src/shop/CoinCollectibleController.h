#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

// A coin's idle look: its visual bobs and spins in place for as long as it lies there.
class CoinCollectibleController : public platform::Component {
public:
    static void Fields(platform::FieldList<CoinCollectibleController>& f);

    platform::Ref<platform::SceneObject> content;

    void Awake() override;
};
