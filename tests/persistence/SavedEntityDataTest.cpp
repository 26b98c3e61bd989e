/*
 * Checks how one entity's record turns a stored value into the type asked for, and how floats are
 * spelled in the save text. The conversion tables go through Read, which stores a value under "k"
 * and asks for it back in the type of the expected value. Conversions that cannot be done raise
 * SaveValueError naming the key. Reading and writing treat numbers that are not finite
 * differently: reading refuses them, writing replaces them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "persistence/NumberText.h"
#include "persistence/SavedEntityData.h"

using namespace IdleFramework;

namespace {

struct Conversion {
    const char* name;
    SaveValue stored;
    SaveValue expected;  // the type of expected is the type asked for
};

// The visit over like turns its type at run time into the template argument of GetValue, so one
// table can cover all types. Only the type of like matters, not its value.
SaveValue Read(const SaveValue& stored, const SaveValue& like) {
    SavedEntityData record;
    record.data.Set("k", stored);
    return std::visit(
        [&](const auto& kind) -> SaveValue {
            using T = std::decay_t<decltype(kind)>;
            // A null has no type to ask GetValue for, so it is answered without a lookup.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return SaveValue();
            } else {
                return SaveValue(record.GetValue<T>("k"));
            }
        },
        like.Get());
}

}  // namespace

// A half goes to the even neighbour: 7.5 gives 8, 6.5 gives 6 and -2.5 gives -2. A number becomes
// true unless it is zero, without rounding first, so 0.25 is true. Spaces around a number in text
// are ignored.
TEST(SavedEntityData, GetValueConvertsWhatTheSaveTextHolds) {
    const Conversion cases[] = {
        {"double rounds half to even, up", 7.5, 8},
        {"double rounds half to even, down", 6.5, 6},
        {"negative half to even", -2.5, -2},
        {"double to nearest int", 2.4999, 2},
        {"64-bit integer to int", std::int64_t{3}, 3},
        {"64-bit integer to float", std::int64_t{3}, 3.0f},
        {"double to float", 12.5, 12.5f},
        {"int to float", 3, 3.0f},
        {"float to int", 3.5f, 4},
        {"bool to int", true, 1},
        {"number to bool", std::int64_t{0}, false},
        {"double to bool", 0.25, true},
        {"text to int", "  -42 ", -42},
        {"text to float", "0.1", 0.1f},
        {"text to bool", "True", true},
        {"int to text", 5, "5"},
        {"bool to text", false, "False"},
        {"null to text", SaveValue(), ""},
        {"same type", 12.5f, 12.5f},
        {"largest int", 2147483647.0, 2147483647},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(Read(c.stored, c.expected), c.expected) << c.name;
    }
}

// The range is checked on the rounded value: 2147483647.5 rounds to 2147483648, one past the
// largest int, while 2147483647.0 above is accepted. Text is stricter than a number, so "7.5" is
// refused as an int where the number 7.5 rounds to 8.
TEST(SavedEntityData, ImpossibleConversionsRaiseAnErrorNamingTheKey) {
    const Conversion cases[] = {
        {"too large for int", std::int64_t{2147483648}, 0},
        {"double too large for int", 2147483647.5, 0},
        {"text that is no number", "lots", 0},
        {"text with a fraction to int", "7.5", 0},
        {"text that is no bool", "yes", false},
        {"null to a number", SaveValue(), 0.0f},
        {"NaN to int", std::numeric_limits<double>::quiet_NaN(), 0},
        // No amount is infinite or NaN: such a value is refused, not turned into 0 or the largest float.
        {"double past float range", 1e39, 0.0f},
        {"NaN text to float", "nan", 0.0f},
        {"infinite text to float", "inf", 0.0f},
        {"infinite text to double", "-infinity", 0.0},
        {"NaN to float", std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    for (const Conversion& c : cases) {
        try {
            // The expected value serves only to pick the type here; its 0 or false is never
            // compared.
            Read(c.stored, c.expected);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const SaveValueError& error) {
            EXPECT_NE(std::string(error.what()).find("\"k\""), std::string::npos) << c.name;
        }
    }
}

// A save holds whatever text a player's file holds; the message quotes its start as valid text.
TEST(SavedEntityData, AnErrorQuotesTheStartOfALongTextWithoutCuttingALetter) {
    // The text has 99 digits, the two bytes of é and 50 more digits, 151 bytes in all. A cut after
    // 100 bytes would split the é, so the quote has to end after the 99 digits.
    const std::string stored = std::string(99, '9') + "\xC3\xA9" + std::string(50, '9');
    try {
        Read(stored, 0);
        FAIL() << "no error";
    } catch (const SaveValueError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"" + std::string(99, '9') + "\"... (151 bytes)"), std::string::npos)
            << message;
    }
}

TEST(SavedEntityData, AbsentKeysGiveTheDefaultAndSetValueKeepsOneEntry) {
    SavedEntityData record;
    EXPECT_EQ(record.GetValue("level", 7), 7);
    EXPECT_EQ(record.GetValue<float>("xp"), 0.0f);
    record.SetValue("level", 1);
    record.SetValue("xp", 2.5f);
    record.SetValue("level", 3);
    ASSERT_EQ(record.data.size(), 2u);
    // Setting "level" again replaces its value in place, so it stays ahead of "xp" and the record
    // keeps two entries.
    EXPECT_EQ(record.data.begin()->first, "level");
    EXPECT_EQ(record.GetValue<int>("level"), 3);
}

// Shortest means that 0.1f is written as 0.1 and not with the digits of its exact binary value. A
// whole number gets ".0" unless it is written with an exponent. JSON has no infinity or NaN, so
// these become the largest float of the same sign and 0.0.
TEST(NumberText, FloatsAreTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {3.0f, "3.0"},
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {1.17549435e-38f, "1.1754944e-38"},
        {std::numeric_limits<float>::infinity(), "3.4028235e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonFloatText(c.value), c.text);
        // The replacements for infinity and NaN do not read back to the original, so only finite
        // values are compared. The sign of -0.0 is checked by the text alone, because -0.0 equals
        // 0.0.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::strtof(c.text, nullptr), c.value) << c.text;
        }
    }
}
