/*
 * Defines two flag enums and, for each, the operators, the member list and the name table that
 * generic code finds by type. A new member has to be entered in three places: the enum, its
 * FlagMembers array, whose length is part of the return type, and its EnumNames table.
 */
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Flags.h"
#include "platform/assets/EnumNames.h"

// Kinds and colours of the items that stacks and collectibles carry; single bits, stored as 32-bit
// integers.
enum class ResourceType : int32_t { None = 0, Ingredient = 2, Product = 4, Basic = 256, Complex = 65536 };
FLAGS_ENUM_OPERATORS(ResourceType)
constexpr std::array<ResourceType, 5> FlagMembers(ResourceType) {
    // The parameter has no name because only its type matters: it picks the overload for this
    // enum.
    return {ResourceType::None, ResourceType::Ingredient, ResourceType::Product, ResourceType::Basic,
            ResourceType::Complex};
}

// The numbers overlap with ResourceType: 2 is Blue here and Ingredient there, so a stored integer
// means nothing without its enum.
enum class ResourceColor : int32_t { None = 0, Blue = 2, Red = 4, Yellow = 8, Green = 16 };
FLAGS_ENUM_OPERATORS(ResourceColor)
constexpr std::array<ResourceColor, 5> FlagMembers(ResourceColor) {
    return {ResourceColor::None, ResourceColor::Blue, ResourceColor::Red, ResourceColor::Yellow,
            ResourceColor::Green};
}

template <>
struct platform::EnumNames<ResourceType> {
    static constexpr bool flags = true;
    static constexpr EnumMember<ResourceType> members[] = {{"None", ResourceType::None},
                                                           {"Ingredient", ResourceType::Ingredient},
                                                           {"Product", ResourceType::Product},
                                                           {"Basic", ResourceType::Basic},
                                                           {"Complex", ResourceType::Complex}};
};

template <>
struct platform::EnumNames<ResourceColor> {
    static constexpr bool flags = true;
    static constexpr EnumMember<ResourceColor> members[] = {{"None", ResourceColor::None},
                                                            {"Blue", ResourceColor::Blue},
                                                            {"Red", ResourceColor::Red},
                                                            {"Yellow", ResourceColor::Yellow},
                                                            {"Green", ResourceColor::Green}};
};
