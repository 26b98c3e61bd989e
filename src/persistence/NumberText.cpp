/*
 * Turns floats and doubles into text through templates, so a float is converted as a float and not
 * widened to double first, which would bring in extra digits.
 */
#include "persistence/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/NumberChars.h"

namespace IdleFramework {

namespace {

template <typename Number>
std::string Shortest(Number value) {
    char buffer[64];
    auto result = platform::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename Number>
std::string JsonNumber(Number value) {
    if (std::isnan(value))
        return "0.0";
    // An infinity takes the limit of its own type: minus infinity as a float becomes about
    // -3.4e+38, with copysign carrying the sign over.
    if (std::isinf(value))
        value = std::copysign(std::numeric_limits<Number>::max(), value);
    std::string text = Shortest(value);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}
std::string JsonFloatText(float value) {
    return JsonNumber(value);
}
std::string JsonFloatText(double value) {
    return JsonNumber(value);
}

}  // namespace IdleFramework
