#include "foundation/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

#include "foundation/Flags.h"
#include "platform/engine/Engine.h"

namespace flagtest {

enum class Kind : int32_t { None = 0, Bat = 1, Snake = 2, Flying = 4, BatSnake = 3 };
FLAGS_ENUM_OPERATORS(Kind)
// Listed out of order on purpose: GetFlags answers in ascending order of value.
constexpr std::array<Kind, 5> FlagMembers(Kind) {
    return {Kind::Flying, Kind::BatSnake, Kind::None, Kind::Snake, Kind::Bat};
}

}  // namespace flagtest

using flagtest::Kind;
namespace Extensions = IdleFramework::Extensions;

TEST(Extensions, FormatCoins) {
    struct Case {
        float number;
        const char* text;
    };
    // Rows above 1e7 follow from single-precision arithmetic: 1e11f is 99,999,997,952, so it stays
    // in the 1e10 row and shows as 99.5B; 1e18f minus the float 5e15f, divided by 1e18f, is 0.99499…
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, ".5"},
        {0.125f, ".13"},   // half away from zero
        {2.675f, "2.68"},  // stored as 2.67499995; rounded from its seven significant digits
        {0.001f, "0"},     // rounds away entirely
        {-0.004f, "0"},
        {-250.0f, "-250"},
        {-1234.567f, "-1234.57"},
        {1500.0f, "1500"},
        {9999.0f, "9999"},
        {9999.999f, "10000"},
        {10000.0f, "10K"},
        {25000.0f, "25K"},
        {999999.0f, "1000K"},
        {1000000.0f, "1M"},  // (1e6 - 5000) / 1e6 = 0.995
        {1234567.0f, "1.23M"},
        {1999999.0f, "1.99M"},
        {12345678.0f, "12.3M"},
        {99999999.0f, "99.5M"},  // the float is 1e8
        {123456789.0f, "122.96M"},
        {999999999.0f, "1B"},  // the float is 1e9
        {1234567890.0f, "1.23B"},
        {1e10f, "9.95B"},
        {1e11f, "99.5B"},
        {5.5e11f, "549.5B"},
        {1e12f, "1T"},
        {1.5e14f, "150T"},
        {4.99e12f, "4.99T"},
        {1e15f, "1Qa"},
        {2.5e17f, "250Qa"},
        {1e18f, ".99Qi"},
        {3e20f, "300Qi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::FormatCoins(c.number), c.text) << "number " << c.number;
}

TEST(Extensions, FormatCoinsGoesOnInTwoLetterTiersAndShowsNoInfinityOrNaN) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        float number;
        const char* text;
    };
    // Each tier shows its number less half a hundredth, as Qi does, so the decimals are cut, not
    // rounded up. 1e21f is a little above 1e21 and shows as 1aa (1e18f, a little below, as .99Qi).
    const Case cases[] = {
        {1e21f, "1aa"},
        {9.99999e23f, "999.99aa"},
        {2.5e23f, "250aa"},
        {1e24f, "1ab"},
        {1.5e27f, "1.5ac"},
        {1e30f, "1ad"},
        {4.2e34f, "42ae"},
        {1e36f, "1af"},
        {kLargest, "340.28af"},
        {kInfinity, "340.28af"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {-std::numeric_limits<float>::quiet_NaN(), "0"},
        // Negative amounts keep their whole digits; the most negative one is the largest float's.
        {-kInfinity, "-340282300000000000000000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::FormatCoins(c.number), c.text) << "number " << c.number;

    // From 10,000 up to the largest float every text fits the money counter: at most three digits
    // before the point (four for a rounded 1000), two after it, and a suffix.
    for (float number = 1e4f; number < kLargest / 1.37f; number *= 1.37f) {
        const std::string text = Extensions::FormatCoins(number);
        EXPECT_LE(text.size(), 8u) << "number " << number;
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(text.back()))) << text;
    }
}

TEST(Extensions, GetFlagsListsSetMembersInAscendingOrder) {
    using Flags = std::vector<Kind>;
    EXPECT_EQ(Extensions::GetFlags(Kind::None), Flags{Kind::None});
    EXPECT_EQ(Extensions::GetFlags(Kind::Snake | Kind::Flying),
              (Flags{Kind::None, Kind::Snake, Kind::Flying}));
    EXPECT_EQ(Extensions::GetFlags(Kind::Bat | Kind::Snake),
              (Flags{Kind::None, Kind::Bat, Kind::Snake, Kind::BatSnake}));
}

TEST(Extensions, ShuffleIsAPermutationReproducibleFromTheEngineSeed) {
    auto shuffled = [](uint64_t seed) {
        platform::Engine engine(platform::Engine::Settings{.seed = seed});
        std::vector<int> values(50);
        std::iota(values.begin(), values.end(), 0);
        Extensions::Shuffle(values);
        return values;
    };
    const std::vector<int> first = shuffled(7);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(50);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(first, identity);
    EXPECT_EQ(shuffled(7), first);
    EXPECT_NE(shuffled(8), first);
}
