#pragma once

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace IdleFramework {

// A flags enumeration names its members through a FlagMembers(E) function found next to it.
template <typename E>
concept FlagsEnum = std::is_enum_v<E> && requires(E e) {
    FlagMembers(e);
};

// Shared helpers of the game: money text, shuffling, flags. The game-speed scaling (ScaledTime,
// ScaledDelay) needs the idle manager and so lives beside it, in idle/ExtensionsScaling.h.
namespace Extensions {

// Short money text: "0", "9999", ".5", "-250", "25K", "1000K", "1.23M", "12.3M", and so on up
// to B, T, Qa and Qi, then aa, ab, ... to af, with at most two decimals and "." as the decimal
// separator. NaN shows as "0" and an infinity as the largest float of its sign.
std::string FormatCoins(float number);

// Fisher-Yates in place, drawing from rng().
template <typename List>
void Shuffle(List& list);

// The members of e's enumeration whose bits are all set in e, in ascending order of value; the
// zero member is always among them.
template <FlagsEnum E>
std::vector<E> GetFlags(E e);

// The game's shared random generator. Main thread only.
std::mt19937& rng();
// A point drawn evenly from the ball of radius 1, and a rotation drawn evenly from all rotations.
glm::vec3 InsideUnitSphere();
glm::quat RandomRotation();

template <typename List>
void Shuffle(List& list) {
    std::mt19937& random = rng();
    auto n = static_cast<std::ptrdiff_t>(std::size(list));
    while (n > 1) {
        const auto k = std::uniform_int_distribution<std::ptrdiff_t>(0, n - 1)(random);
        --n;
        using std::swap;
        swap(list[k], list[n]);
    }
}

template <FlagsEnum E>
std::vector<E> GetFlags(E e) {
    using Bits = std::underlying_type_t<E>;
    const auto members = FlagMembers(e);
    std::vector<E> ordered(std::begin(members), std::end(members));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](E a, E b) { return static_cast<Bits>(a) < static_cast<Bits>(b); });
    std::vector<E> set;
    for (E member : ordered) {
        if ((static_cast<Bits>(e) & static_cast<Bits>(member)) == static_cast<Bits>(member))
            set.push_back(member);
    }
    return set;
}

}  // namespace Extensions

}  // namespace IdleFramework
