#pragma once

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Animator;
}

// Opens while a collider of one of the masked layers is inside its volume.
class DoorController : public platform::Component {
public:
    static void Fields(platform::FieldList<DoorController>& f);

    platform::Ref<platform::Animator> animator;
    int mask = 0;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override { Open(other, true); }
    void OnTriggerStay(platform::Collider& other) override { Open(other, true); }
    void OnTriggerExit(platform::Collider& other) override { Open(other, false); }

private:
    void Open(platform::Collider& other, bool open);
};
