#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Rigidbody;
}  // namespace platform
namespace IdleFramework {
class CreatureData;
}

// An egg that hatches a creature of its species into the enclosure once its body has come to rest.
class EggController : public platform::Component {
public:
    static constexpr float kGrowSeconds = 5.0f;

    static void Fields(platform::FieldList<EggController>& f);

    IdleFramework::CreatureData* creatureData = nullptr;

    void SetCreatureData(IdleFramework::CreatureData* creature) { creatureData = creature; }
    bool Hatched() const { return hatched; }

    void Start() override;
    void FixedUpdate() override;

private:
    void Hatch();

    platform::Ref<platform::Rigidbody> rigid;
    // A frame may run several physics steps before the egg is gone; it hatches once.
    bool hatched = false;
};
