#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/Flags.h"

// One bit per species; the bit 1 is unused. Member names double as save keys, so they never change.
// Declared ahead in foundation/CreatureCatalogue.h with the same underlying type.
enum class CreatureType : uint32_t {
    None = 0,
    Bat = 2,
    Beetle = 4,
    Chicken = 8,
    Elephant = 16,
    Hedgehog = 32,
    Scorpion = 64,
    Snail = 128,
    Snake = 256,
    Beetlephant = 512,
    Batspion = 1024,
    Hedsnail = 2048,
    Snaken = 4096,
    SpecialBat = 8192,
    SpecialElephant = 16384,
    SpecialHedgehog = 32768,
    SpecialMerge = 65536
};

FLAGS_ENUM_OPERATORS(CreatureType)

constexpr std::array<CreatureType, 17> FlagMembers(CreatureType) {
    return {CreatureType::None,
            CreatureType::Bat,
            CreatureType::Beetle,
            CreatureType::Chicken,
            CreatureType::Elephant,
            CreatureType::Hedgehog,
            CreatureType::Scorpion,
            CreatureType::Snail,
            CreatureType::Snake,
            CreatureType::Beetlephant,
            CreatureType::Batspion,
            CreatureType::Hedsnail,
            CreatureType::Snaken,
            CreatureType::SpecialBat,
            CreatureType::SpecialElephant,
            CreatureType::SpecialHedgehog,
            CreatureType::SpecialMerge};
}

// The member's name ("Beetle"); an empty text for a value that is not a single member.
std::string CreatureTypeName(CreatureType type);
