#pragma once

#include <cstdint>

#include "platform/assets/DataAsset.h"

// The species flags; one bit per species, defined with the creatures.
enum class CreatureType : uint32_t;

namespace IdleFramework {

class CreatureData;

// What the game manager needs of a species' data asset. The creatures folder's CreatureData derives
// from it, so the catalogue can be authored on the game manager and searched below that folder.
class CreatureCatalogueEntry : public platform::DataAsset {
public:
    virtual CreatureType GetCreatureType() const = 0;
};

}  // namespace IdleFramework
