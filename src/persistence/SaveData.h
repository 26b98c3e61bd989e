#pragma once

#include <memory>

#include "persistence/OrderedMap.h"
#include "persistence/SavedEntityData.h"

namespace IdleFramework {

// The whole saved state: one record per saved-entity id. Records are shared with the entities that
// hold them, so a listener writing into its entity's record writes into this data.
struct SaveData {
    OrderedMap<std::shared_ptr<SavedEntityData>> entities;
};

}  // namespace IdleFramework
