#pragma once

#include <glm/glm.hpp>

#include "foundation/CreatureCatalogue.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/InterfaceRef.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

class BreedingStation;

// A spinning body mass at a merging station: it grows in with an effect and, once fully grown, asks its
// station to try breeding; StartSpawing shrinks it away with a second effect.
class BodyPartController : public platform::Component {
public:
    static constexpr float kShrinkSeconds = 2.5f;

    static void Fields(platform::FieldList<BodyPartController>& f);

    IdleFramework::CreatureCatalogueEntry* creatureData = nullptr;
    float spinningSpeed = 50;  // degrees per second
    float timeToScale = 2;     // seconds
    // The station it belongs to, set from outside.
    platform::InterfaceRef<BreedingStation> merginController;
    platform::Template unmergeVFX;
    platform::Template mergeVFX;
    platform::Material materialVFX;
    bool isReadyForMerge = false;

    float SpinningSpeed() const { return spinningSpeed; }
    void SetSpinningSpeed(float value) { spinningSpeed = value; }
    template <typename Data = IdleFramework::CreatureData>
    Data* CreatureData() const {
        return static_cast<Data*>(creatureData);
    }
    glm::vec3 RandomAxis() const { return randomAxis; }

    void StartSpawing();

    void Start() override;
    void Update() override;

private:
    BreedingStation* Station() const;
    void PlayEffect(const platform::Template& effect, glm::vec3 position);

    glm::vec3 randomAxis{0.0f, 1.0f, 0.0f};
};
