#include "foundation/Extensions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/text/NumberChars.h"

namespace IdleFramework {

namespace {

// Digit string arithmetic: adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The text of value / 10^shift with at most two decimals, rounded half away from zero, without
// trailing zeros, thousands separators or a leading zero (".5").
//
// A float holds about seven significant decimal digits, and the text is rounded from those seven
// digits, not from the binary value's full expansion: 2.675f is stored as 2.67499995 and still shows
// as "2.68". The shift is applied to the decimal digits, so it adds no rounding of its own.
std::string FormatValue(float value, int shift) {
    constexpr int kSignificant = 7;
    char buffer[32];
    const auto [end, error] = platform::ToChars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                std::chars_format::scientific, kSignificant - 1);
    if (error != std::errc())
        return "0";
    // "d.dddddde±XX"
    const std::string_view text(buffer, end - buffer);
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    platform::FromChars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                        exponentText.data() + exponentText.size(), exponent);

    // value * 100 = digits * 10^(exponent - shift - (kSignificant - 1) + 2), rounded to an integer.
    const int scale = exponent - shift - (kSignificant - 1) + 2;
    std::string hundredths;
    if (scale >= 0) {
        hundredths = digits + std::string(scale, '0');
    } else if (-scale <= kSignificant) {
        const size_t kept = digits.size() + scale;
        const bool roundUp = digits[kept] >= '5';
        hundredths = digits.substr(0, kept);
        if (hundredths.empty())
            hundredths = "0";
        if (roundUp)
            Increment(hundredths);
    } else {
        hundredths = "0";
    }
    hundredths.erase(0, std::min(hundredths.find_first_not_of('0'), hundredths.size()));

    // A value that rounds away entirely shows as "0" rather than as an empty text.
    if (hundredths.empty())
        return "0";
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string integer = hundredths.substr(0, hundredths.size() - 2);
    std::string decimals = hundredths.substr(hundredths.size() - 2);
    if (integer == "0")
        integer.clear();
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();

    std::string result = value < 0 ? "-" : "";
    result += integer;
    if (!decimals.empty())
        result += "." + decimals;
    return result;
}

// Past Qi the tiers go on in two letters, aa, ab, ... az, ba, ..., a thousand times apart. A float
// ends at 3.4e38, within the af tier, so the list ends there.
struct LetterTier {
    float unit;
    float halfHundredth;  // subtracted first, as in the named tiers, so the last decimal never rounds up
    const char* suffix;
};
constexpr LetterTier kLetterTiers[] = {
    {1e21f, 5e18f, "aa"}, {1e24f, 5e21f, "ab"}, {1e27f, 5e24f, "ac"},
    {1e30f, 5e27f, "ad"}, {1e33f, 5e30f, "ae"}, {1e36f, 5e33f, "af"},
};

std::string FormatLetterTier(float number) {
    const LetterTier* tier = std::begin(kLetterTiers);
    while (tier + 1 != std::end(kLetterTiers) && number >= tier[1].unit)
        ++tier;
    return FormatValue((number - tier->halfHundredth) / tier->unit, 0) + tier->suffix;
}

}  // namespace

std::string Extensions::FormatCoins(float number) {
    // No amount shows as "NaN" or "Infinity": NaN holds no money at all, and an infinity reads as the
    // largest amount of its sign, as the save file keeps them.
    if (std::isnan(number))
        return "0";
    if (std::isinf(number))
        number = std::copysign(std::numeric_limits<float>::max(), number);
    // Every threshold and amount is a float constant, and the arithmetic stays in single precision:
    // 1e11f is 99,999,997,952 and the figures shown depend on it.
    if (number == 0.0f)
        return "0";
    if (number < 10000.0f)
        return FormatValue(number, 0);
    if (number < 1000000.0f)
        return FormatValue(number, 3) + "K";
    if (number < 10000000.0f)
        return FormatValue(number - 5000.0f, 6) + "M";
    if (number < 100000000.0f)
        return FormatValue(number - 50000.0f, 6) + "M";
    if (number < 1000000000.0f)
        return FormatValue(number - 500000.0f, 6) + "M";
    if (number < 1e10f)
        return FormatValue((number - 5e6f) / 1e9f, 0) + "B";
    if (number < 1e11f)
        return FormatValue((number - 5e7f) / 1e9f, 0) + "B";
    if (number < 1e12f)
        return FormatValue((number - 5e8f) / 1e9f, 0) + "B";
    if (number < 1e15f)
        return FormatValue((number - 5e9f) / 1e12f, 0) + "T";
    if (number < 1e18f)
        return FormatValue((number - 5e12f) / 1e15f, 0) + "Qa";
    if (number < 1e21f)
        return FormatValue((number - 5e15f) / 1e18f, 0) + "Qi";
    return FormatLetterTier(number);
}

glm::vec3 Extensions::InsideUnitSphere() {
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::mt19937& random = rng();
    for (;;) {
        const glm::vec3 point(coordinate(random), coordinate(random), coordinate(random));
        if (glm::dot(point, point) <= 1.0f)
            return point;
    }
}

glm::quat Extensions::RandomRotation() {
    // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::mt19937& random = rng();
    const float u1 = unit(random), u2 = unit(random) * 6.2831853f, u3 = unit(random) * 6.2831853f;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

std::mt19937& Extensions::rng() {
    // One generator for the whole game, made fresh from the engine's seed the first time it is used
    // in a run, so a headless run with the same seed shuffles the same way. It is not the engine's own
    // generator: the seed is mixed with a tag so the two streams do not repeat each other.
    static std::mt19937 generator;
    static uint64_t seededRun = 0;
    const platform::Engine& engine = platform::Engine::Current();
    if (seededRun != engine.RunId()) {
        const uint64_t seed = engine.GetSettings().seed;
        std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0x45787473u};
        generator.seed(sequence);
        seededRun = engine.RunId();
    }
    return generator;
}

}  // namespace IdleFramework
