/*
 * Gives the species their text names by specialising the platform's EnumNames template. The
 * specialisation has to be seen before EnumNames<CreatureType> is first used in a source file, so
 * code that converts species to or from text must include this header.
 */
#pragma once

#include "creatures/CreatureType.h"
#include "platform/assets/EnumNames.h"

// Species by name, for scene files and save keys.
template <>
struct platform::EnumNames<CreatureType> {
    // Marks the values as bits that can be combined, which matches acceptableCreatures on the
    // entry gate holding several species at once.
    static constexpr bool flags = true;
    // The strings end up in scene files and save keys, so changing one cuts the link to data
    // already written. A new species needs its own row here; the array size follows from the list.
    static constexpr EnumMember<CreatureType> members[] = {{"None", CreatureType::None},
                                                           {"Bat", CreatureType::Bat},
                                                           {"Beetle", CreatureType::Beetle},
                                                           {"Chicken", CreatureType::Chicken},
                                                           {"Elephant", CreatureType::Elephant},
                                                           {"Hedgehog", CreatureType::Hedgehog},
                                                           {"Scorpion", CreatureType::Scorpion},
                                                           {"Snail", CreatureType::Snail},
                                                           {"Snake", CreatureType::Snake},
                                                           {"Beetlephant", CreatureType::Beetlephant},
                                                           {"Batspion", CreatureType::Batspion},
                                                           {"Hedsnail", CreatureType::Hedsnail},
                                                           {"Snaken", CreatureType::Snaken},
                                                           {"SpecialBat", CreatureType::SpecialBat},
                                                           {"SpecialElephant", CreatureType::SpecialElephant},
                                                           {"SpecialHedgehog", CreatureType::SpecialHedgehog},
                                                           {"SpecialMerge", CreatureType::SpecialMerge}};
};
