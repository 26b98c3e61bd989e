#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "persistence/OrderedMap.h"
#include "persistence/SavedEntityData.h"

namespace IdleFramework {

// The whole saved state: one record per saved-entity id. Records are shared with the entities that
// hold them, so a listener writing into its entity's record writes into this data.
struct SaveData {
    OrderedMap<std::shared_ptr<SavedEntityData>> entities;
    // Top-level members other than "entities" (another version's or a tool's), as JSON texts of their
    // name and value exactly as written, so that a save written back keeps them.
    std::vector<std::pair<std::string, std::string>> foreignMembers;
};

}  // namespace IdleFramework
