/*
 * Finds a species' name by walking the enum's name table until a value matches exactly.
 */
#include "creatures/CreatureType.h"

#include "creatures/CreatureEnumNames.h"

std::string CreatureTypeName(CreatureType type) {
    for (const auto& member : platform::EnumNames<CreatureType>::members) {
        if (member.value == type)
            return std::string(member.name);
    }
    return {};
}
