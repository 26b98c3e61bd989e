#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace platform {

// std::to_chars and std::from_chars for every number type. The browser build's standard library has
// them for integers only; its floating-point forms are made from the C library's there, with the same
// text: the shortest that reads back exactly, fixed or scientific, whichever is shorter.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline constexpr bool kFloatingCharsFromC = true;
#else
inline constexpr bool kFloatingCharsFromC = false;
#endif

std::to_chars_result FloatingToChars(char* first, char* last, double value, bool single);
std::to_chars_result FloatingToChars(char* first, char* last, double value, std::chars_format format,
                                     int precision);
std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value, bool single);

template <typename Number>
std::to_chars_result ToChars(char* first, char* last, Number value) {
    if constexpr (std::is_floating_point_v<Number> && kFloatingCharsFromC)
        return FloatingToChars(first, last, value, std::is_same_v<Number, float>);
    else
        return std::to_chars(first, last, value);
}

template <typename Number>
std::to_chars_result ToChars(char* first, char* last, Number value, std::chars_format format, int precision) {
    if constexpr (kFloatingCharsFromC)
        return FloatingToChars(first, last, value, format, precision);
    else
        return std::to_chars(first, last, value, format, precision);
}

template <typename Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_floating_point_v<Number> && kFloatingCharsFromC) {
        double read = 0;
        const std::from_chars_result result =
            FloatingFromChars(first, last, read, std::is_same_v<Number, float>);
        if (result.ec == std::errc())
            value = static_cast<Number>(read);
        return result;
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace platform
