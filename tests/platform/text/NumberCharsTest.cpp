/*
 * Compares the C-library based number conversions with std::to_chars and std::from_chars on the
 * same inputs. Writing is compared by the resulting text, reading by the error code, the stopping
 * position and the value. The expected results come from the standard library at run time, so no
 * texts are spelled out here.
 */
#include "platform/text/NumberChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The C-library forms stand in for the standard ones where those are missing; here, where both exist,
// they must write and read exactly what the standard ones do.
template <typename Number>
std::string Standard(Number value) {
    char buffer[64];
    // to_chars adds no terminating zero, so the text is cut at the returned end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename Number>
std::string FromC(Number value) {
    char buffer[64];
    // The last argument says whether the value was a float. Taken as a double, 0.1f would need the
    // text 0.10000000149011612 instead of 0.1.
    const auto result =
        platform::FloatingToChars(buffer, buffer + sizeof buffer, value, std::is_same_v<Number, float>);
    return std::string(buffer, result.ptr);
}

TEST(NumberCharsTest, ShortestTextMatchesTheStandardLibrary) {
    // The shortest form switches between notations: 100000 becomes 1e+05, which is one character
    // shorter. The list also covers the sign of negative zero, the smallest and largest doubles,
    // and infinity.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              0.1,
                              -2.5,
                              100000.0,
                              1e21,
                              1.5e-7,
                              123456789.125,
                              1e-300,
                              5e-324,
                              0.3,
                              2.0 / 3,
                              1e16,
                              12345678901234567890.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity()};
    for (const double value : doubles)
        EXPECT_EQ(FromC(value), Standard(value)) << value;
    const float floats[] = {0.0f, 1.0f, 0.1f, 2.675f, -3.4e38f, 1e-45f, 16777216.0f, 1e7f, 123.456f, 1e-5f};
    for (const float value : floats)
        EXPECT_EQ(FromC(value), Standard(value)) << value;
}

TEST(NumberCharsTest, ScientificWithPrecisionMatchesTheStandardLibrary) {
    for (const float value : {2.675f, 0.0f, 1e-20f, 987654.3f}) {
        char standard[64];
        char fromC[64];
        const auto a = std::to_chars(standard, standard + 64, value, std::chars_format::scientific, 6);
        const auto b = platform::FloatingToChars(fromC, fromC + 64, value, std::chars_format::scientific, 6);
        EXPECT_EQ(std::string(fromC, b.ptr), std::string(standard, a.ptr));
    }
}

TEST(NumberCharsTest, ReadingMatchesTheStandardLibrary) {
    const char* texts[] = {"1.5", "-0.25e3", "1e400", "+1",   " 1", "0x10", "abc",
                           "",    "3.5kg",   "inf",   "-nan", ".5", "7."};
    for (const std::string text : texts) {
        // Both results start at -1 because from_chars leaves its output alone on failure.
        double standard = -1;
        double fromC = -1;
        const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
        const auto b = platform::FloatingFromChars(text.data(), text.data() + text.size(), fromC, false);
        EXPECT_EQ(b.ec, a.ec) << text;
        // The stopping position matters as much as the value: "3.5kg" ends after 3 characters, and
        // "0x10" reads only the leading 0.
        EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << text;
        // NaN is unequal even to itself, so for "-nan" only the error code and position are
        // compared.
        if (a.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(fromC, standard) << text;
        }
    }
}

TEST(NumberCharsTest, TooSmallABufferIsTold) {
    char buffer[3];
    // The shortest text, 123456, takes six characters and the buffer holds three.
    EXPECT_EQ(platform::FloatingToChars(buffer, buffer + 3, 123456.0, false).ec, std::errc::value_too_large);
}

}  // namespace
