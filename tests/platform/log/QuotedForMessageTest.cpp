/*
 * A single table of cases pins down how a text is quoted for a message. Up to 100 bytes it appears
 * whole; a longer one is cut at or just before that limit and followed by its full length in
 * bytes, so the limit counts bytes, not letters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/QuotedForMessage.h"

using platform::QuotedForMessage;

TEST(QuotedForMessage, QuotesShortTextsWholeAndCutsLongOnesBeforeAUtf8Sequence) {
    // Leaves two bytes under the limit of 100: a two-byte letter still fits exactly, a three-byte
    // sign would end at byte 101.
    const std::string a98(98, 'a');
    const struct {
        const char* name;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"short", "pen", "\"pen\""},
        {"exactly the limit", std::string(100, 'a'), "\"" + std::string(100, 'a') + "\""},
        {"one byte over", std::string(101, 'a'), "\"" + std::string(100, 'a') + "\"... (101 bytes)"},
        // The cut would fall after the first byte of a two-byte letter, or inside a three- or
        // four-byte sign: the whole sequence goes.
        {"two-byte letter", std::string(99, 'a') + "\xC3\xA9" + "z",
         "\"" + std::string(99, 'a') + "\"... (102 bytes)"},
        {"three-byte sign", a98 + "\xE2\x82\xAC" + "z", "\"" + a98 + "\"... (102 bytes)"},
        {"four-byte sign", std::string(97, 'a') + "\xF0\x9F\x90\x8D" + "zz",
         "\"" + std::string(97, 'a') + "\"... (103 bytes)"},
        {"sequence ending at the limit", a98 + "\xC3\xA9" + "z",
         "\"" + a98 + "\xC3\xA9" + "\"... (101 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.name;
}
