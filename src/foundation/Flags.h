#pragma once

#include <type_traits>

// Bit operators for a flags enumeration (an enum class with one bit per member). Use it in the
// enumeration's own namespace, next to its FlagMembers list (see Extensions::GetFlags):
//
//   enum class CreatureType : int32_t { None = 0, Bat = 1, Snake = 2 };
//   FLAGS_ENUM_OPERATORS(CreatureType)
//   constexpr std::array<CreatureType, 3> FlagMembers(CreatureType) { ... }
#define FLAGS_ENUM_OPERATORS(E)                                                       \
    constexpr E operator|(E a, E b) {                                                 \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) |             \
                              static_cast<std::underlying_type_t<E>>(b));             \
    }                                                                                 \
    constexpr E operator&(E a, E b) {                                                 \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) &             \
                              static_cast<std::underlying_type_t<E>>(b));             \
    }                                                                                 \
    constexpr E operator^(E a, E b) {                                                 \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) ^             \
                              static_cast<std::underlying_type_t<E>>(b));             \
    }                                                                                 \
    constexpr E operator~(E a) {                                                      \
        return static_cast<E>(~static_cast<std::underlying_type_t<E>>(a));            \
    }                                                                                 \
    constexpr E& operator|=(E& a, E b) {                                              \
        return a = a | b;                                                             \
    }                                                                                 \
    constexpr E& operator&=(E& a, E b) {                                              \
        return a = a & b;                                                             \
    }                                                                                 \
    constexpr E& operator^=(E& a, E b) {                                              \
        return a = a ^ b;                                                             \
    }                                                                                 \
    /* Whether every bit of flag is set in value; the zero flag is in every value. */ \
    constexpr bool HasFlag(E value, E flag) {                                         \
        return (value & flag) == flag;                                                \
    }
