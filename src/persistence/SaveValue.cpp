/*
 * Converts a stored save value to the type a caller asks for and refuses conversions that have no
 * sensible result. The As specializations and CheckConvertsLike go through Convert, which picks a
 * branch at compile time from the stored and the wanted type. Helpers for parsing, rounding and
 * narrowing get the original storage as well, so that Fail can name the value as it was stored in
 * the SaveValueError it throws.
 */
#include "persistence/SaveValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "persistence/NumberText.h"
#include "platform/log/QuotedForMessage.h"

namespace IdleFramework {

namespace {

// These names end the messages built by Fail, as in "null cannot be read as int"; std::string
// falls through to "text".
template <typename T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, int>)
        return "int";
    if constexpr (std::is_same_v<T, float>)
        return "float";
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    if constexpr (std::is_same_v<T, std::int64_t>)
        return "64-bit integer";
    if constexpr (std::is_same_v<T, double>)
        return "double";
    return "text";
}

struct Describer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return platform::QuotedForMessage(v); }
    std::string operator()(float v) const { return ShortestText(v); }
    std::string operator()(double v) const { return ShortestText(v); }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
};

std::string Describe(const SaveValue::Storage& value) {
    return std::visit(Describer{}, value);
}

template <typename T>
[[noreturn]] void Fail(const SaveValue::Storage& value, const char* why) {
    throw SaveValueError(Describe(value) + " " + why + " " + TypeName<T>());
}

// Rounds to the nearest integer, halves to the even neighbour, and checks the range.
template <typename Integer>
Integer RoundToInteger(double number, const SaveValue::Storage& source) {
    // Halves go to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(number);
    // Both limits are exact powers of two in double precision.
    constexpr double kLow = static_cast<double>(std::numeric_limits<Integer>::min());
    // The upper limit is one past the largest integer and therefore excluded. The largest 64-bit
    // integer has no exact double, so comparing with it would let 2^63 through.
    constexpr double kHigh = -kLow;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused before
    // the cast.
    if (!(rounded >= kLow && rounded < kHigh))
        Fail<Integer>(source, "does not fit an");
    return static_cast<Integer>(rounded);
}

std::string_view Trimmed(std::string_view text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative char values
    // other than EOF.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename Number>
Number ParseNumber(const std::string& text, const SaveValue::Storage& source) {
    std::string_view digits = Trimmed(text);
    // std::from_chars accepts no leading plus, so one is dropped: "+5" reads as 5. In "+-5" it
    // stays, which makes the parse fail instead of giving -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    Number number{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc::result_out_of_range)
        Fail<Number>(source, "does not fit a");
    // The whole text must be used up: "12abc" is refused, and so is "2.5" when an integer is
    // wanted.
    if (error != std::errc() || end != digits.data() + digits.size())
        Fail<Number>(source, "is not a");
    return number;
}

// Ignores case and surrounding spaces, so the "True" and "False" that Convert writes read back.
// The text "1" is refused, although the number 1 converts to true.
bool ParseBool(const std::string& text, const SaveValue::Storage& source) {
    std::string lower(Trimmed(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    Fail<bool>(source, "is not a");
}

// No amount of the game is infinite or NaN: a number that would become one ("nan", "inf", 1e39 read
// as a float) is no value at all, rather than silently the largest float or 0.
template <typename T>
T Finite(T number, const SaveValue::Storage& source) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(number))
            Fail<T>(source, "is not a finite");
    }
    return number;
}

float NarrowToFloat(double number, const SaveValue::Storage& source) {
    // Checked before the cast, because casting a double beyond the float range is undefined.
    // Infinity and NaN pass on to Finite, which gives them their own message.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
        Fail<float>(source, "does not fit a");
    return Finite(static_cast<float>(number), source);
}

// The order of the branches matters: the same type, null, and text as target or source are dealt
// with first, so the later branches see only numbers and bools.
template <typename T>
T Convert(const SaveValue::Storage& storage) {
    return std::visit(
        [&](const auto& value) -> T {
            using From = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<From, T>) {
                return value;
            } else if constexpr (std::is_same_v<From, std::monostate>) {
                // Null becomes the empty text, but has no number or bool to stand for it.
                if constexpr (std::is_same_v<T, std::string>) {
                    return std::string();
                } else {
                    Fail<T>(storage, "cannot be read as");
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                if constexpr (std::is_same_v<From, bool>) {
                    return value ? "True" : "False";
                } else if constexpr (std::is_floating_point_v<From>) {
                    return ShortestText(value);
                } else {
                    return std::to_string(value);
                }
            } else if constexpr (std::is_same_v<From, std::string>) {
                if constexpr (std::is_same_v<T, bool>) {
                    return ParseBool(value, storage);
                } else {
                    return Finite(ParseNumber<T>(value, storage), storage);
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                // Any number other than zero is true, 0.5 included; it is not rounded first.
                return value != 0;
            } else if constexpr (std::is_same_v<From, bool>) {
                return static_cast<T>(value ? 1 : 0);
            } else if constexpr (std::is_integral_v<T> && std::is_floating_point_v<From>) {
                return RoundToInteger<T>(value, storage);
            } else if constexpr (std::is_same_v<T, int>) {
                if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                    Fail<T>(storage, "does not fit an");
                return static_cast<int>(value);
            } else if constexpr (std::is_same_v<T, float> && std::is_same_v<From, double>) {
                return NarrowToFloat(value, storage);
            } else {
                // What is left is widening, as from int to 64-bit, or an integer or float turned
                // into a floating-point type, which may lose digits: the int 16777217 becomes the
                // float 16777216.
                return Finite(static_cast<T>(value), storage);
            }
        },
        storage);
}

}  // namespace

SaveValue SaveValue::ReadNumber(double value, std::string text) {
    SaveValue result(value);
    // The digits travel beside the double so that the writer can repeat them exactly.
    result.numberText_ = std::move(text);
    return result;
}

// Only the type held by the example counts, not its value. The converted result is dropped; what
// matters is the SaveValueError thrown when it fails. A null example accepts any value.
void SaveValue::CheckConvertsLike(const SaveValue& example) const {
    std::visit(
        [&](const auto& kind) {
            using T = std::decay_t<decltype(kind)>;
            if constexpr (!std::is_same_v<T, std::monostate>)
                Convert<T>(value_);
        },
        example.value_);
}

// Convert is local to this source file, so each type that As supports needs its own specialization
// here.
template <>
int SaveValue::As<int>() const {
    return Convert<int>(value_);
}
template <>
float SaveValue::As<float>() const {
    return Convert<float>(value_);
}
template <>
bool SaveValue::As<bool>() const {
    return Convert<bool>(value_);
}
template <>
std::string SaveValue::As<std::string>() const {
    return Convert<std::string>(value_);
}
template <>
std::int64_t SaveValue::As<std::int64_t>() const {
    return Convert<std::int64_t>(value_);
}
template <>
double SaveValue::As<double>() const {
    return Convert<double>(value_);
}

}  // namespace IdleFramework
