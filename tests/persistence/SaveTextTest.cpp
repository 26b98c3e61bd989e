/*
 * Checks the reader and writer of the save text on their own, without an engine or scene. Most
 * tests read a text into SaveData and compare what WriteSaveText makes of it, byte for byte.
 * Readable texts come back in compact form with numbers and strings spelled as they were, and
 * unreadable ones raise SaveTextError with a reason. The fuzz corpus is put through the same round
 * trip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "persistence/SaveText.h"

using namespace IdleFramework;

namespace {

// The binding layout, written by hand: the idle manager's record, a currency, a station, and a record
// no entity of the scene claims.
const std::string kHandWritten =
    R"({"entities":{"0f8fad5b-d9cb-469f-a165-70867728950e":{"data":{"xp":12.5,"level":3}},)"
    R"("7c9e6679-7425-40de-944b-e07fc1f90ae7":{"data":{"main_amount":1500.0,"unlocked":true,"None":0,"Bat":2,)"
    R"("firstMerge":false}},"16fd2706-8baf-433b-82eb-8c7fada847da":{"data":{"amount":0.1}}}})";

// Starts from an empty SaveData for every text, and lets a SaveTextError pass through to the
// caller.
SaveData Read(const std::string& text) {
    SaveData data;
    ReadSaveText(text, data);
    return data;
}

}  // namespace

// Byte equality is possible because the text is already compact and has nothing but entities at
// the top. A value such as 1500.0 must keep its ".0".
TEST(SaveText, AHandWrittenTextReadsAndWritesBackUnchanged) {
    SaveData data = Read(kHandWritten);
    ASSERT_EQ(data.entities.size(), 3u);
    const SavedEntityData& idle = **data.entities.Find("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(idle.GetValue<int>("level"), 3);
    EXPECT_EQ(idle.GetValue<float>("xp"), 12.5f);
    EXPECT_EQ(WriteSaveText(data), kHandWritten);
}

// The record "b" is set before "a" and is written first, so order of insertion counts, not the
// alphabet. A whole float keeps ".0" (3.0) while an int does not (3). Letters outside ASCII stay
// as they are; quotes, backslashes and line breaks are escaped.
TEST(SaveText, ValuesTheGameSetsAreWrittenInTheirTypes) {
    SaveData data;
    auto record = std::make_shared<SavedEntityData>();
    record->SetValue("xp", 0.1f);
    record->SetValue("level", 3);
    record->SetValue("whole", 3.0f);
    record->SetValue("unlocked", false);
    record->SetValue("name", std::string("Zoë \"the\" \\ fox\n"));
    data.entities.Set("b", record);
    data.entities.Set("a", std::make_shared<SavedEntityData>());
    EXPECT_EQ(WriteSaveText(data),
              R"({"entities":{"b":{"data":{"xp":0.1,"level":3,"whole":3.0,"unlocked":false,)"
              R"("name":"Zoë \"the\" \\ fox\n"}},"a":{"data":{}}}})");
    // Even an empty save has its "entities" member.
    EXPECT_EQ(WriteSaveText(SaveData{}), R"({"entities":{}})");
}

// The number "big" is 2^64 - 1, too large for a signed 64-bit integer, and "neg" is the smallest
// one. Both are converted only when asked for, so writing gives back the digits that were read, as
// well as 1E5 and 1.50.
TEST(SaveText, NumbersReadKeepTheirTextAndAnyNumberIsAccepted) {
    const std::string text =
        R"({"entities":{"a":{"data":{"e":1E5,"z":1.50,"big":18446744073709551615,"neg":-9223372036854775808}}}})";
    SaveData data = Read(text);
    const SavedEntityData& record = **data.entities.Find("a");
    EXPECT_EQ(record.GetValue<int>("e"), 100000);
    EXPECT_EQ(record.GetValue<float>("z"), 1.5f);
    // A double cannot hold 2^64 - 1 exactly; the literal rounds to 2^64 just as the stored text
    // does.
    EXPECT_EQ(record.GetValue<double>("big"), 18446744073709551615.0);
    EXPECT_EQ(record.GetValue<std::int64_t>("neg"), INT64_MIN);
    EXPECT_EQ(WriteSaveText(data), text);
}

TEST(SaveText, MissingAndUnknownMembersAreTolerated) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"{}", R"({"entities":{}})"},
        {R"({"entities":null})", R"({"entities":{}})"},
        // Records and members the game does not know stay as they were written.
        {R"({"entities":{"a":{}}})", R"({"entities":{"a":{}}})"},
        {R"({"v":[1,{"x":[]}],"entities":{"a":{"note":{"y":1},"data":{"k":1}},"b":null}})",
         R"({"entities":{"a":{"note":{"y":1},"data":{"k":1}}},"v":[1,{"x":[]}]})"},
        {R"({"entities":{"a":{"data":{"s":"h\u00e9llo \"\\\" x"}}}, "k\"\\": "\/"})",
         R"({"entities":{"a":{"data":{"s":"h\u00e9llo \"\\\" x"}}},"k\"\\":"\/"})"},
        {"\xEF\xBB\xBF{ \"entities\" : { \"a\" : { \"data\" : { \"k\" : true } } } }\n",
         R"({"entities":{"a":{"data":{"k":true}}}})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteSaveText(Read(c.text)), c.written) << c.text;
    }
}

// The cases go from broken JSON to valid JSON of the wrong shape. A value in "data" may not be an
// array or object, and text after the closing brace is refused although the object before it is
// complete.
TEST(SaveText, UnreadableTextsAreRejectedWithAReason) {
    const struct {
        const char* text;
        const char* reason;  // a part of the message
    } cases[] = {
        {"", "unexpected end of input"},
        {R"({"entities":{"a":{"data":{"k":1}},)", "unexpected end of input"},
        {"[]", "the save text is an array"},
        {"42", "the save text is not an object"},
        {R"({"entities":[]})", "\"entities\" is an array"},
        {R"({"entities":{"a":5}})", "the record of entity \"a\" is not an object"},
        {R"({"entities":{"a":{"data":{"k":[1]}}}})", "the value of \"k\" in entity \"a\" is an array"},
        {R"({"entities":{"a":{"data":{"k":{}}}}})", "the value of \"k\" in entity \"a\" is an object"},
        {"{\"entities\":{\"a\xff\":{}}}", "invalid string"},
        {R"({"entities":{}} trailing)", "syntax error"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            // Reached only when Read did not throw. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.text << ": read without error";
        } catch (const SaveTextError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

// The bytes C0 AF never form valid UTF-8, and each becomes its own U+FFFD. The result is valid, so
// reading and writing it again changes nothing.
TEST(SaveText, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    SaveData data;
    auto record = std::make_shared<SavedEntityData>();
    record->SetValue(std::string("bad\xC0\xAF!"), 1);
    data.entities.Set("a", record);
    std::string written = WriteSaveText(data);
    EXPECT_EQ(written, "{\"entities\":{\"a\":{\"data\":{\"bad\uFFFD\uFFFD!\":1}}}}");
    EXPECT_EQ(WriteSaveText(Read(written)), written);
}

// Replays the fuzz corpus through the reader: every input either reads or is refused with a reason,
// and whatever reads writes back to a text that reads into the same text again.
TEST(SaveText, FuzzCorpusReadsOrIsRefused) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MENAGERIE_SAVE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Counted before reading, so refused inputs count too; the check at the end keeps an empty
        // corpus folder from passing unnoticed.
        ++inputs;
        SaveData data;
        try {
            // SaveTextError is the only accepted refusal. Any other exception leaves the loop and
            // fails the test.
            ReadSaveText(text, data);
        } catch (const SaveTextError&) {
            continue;
        }
        std::string written = WriteSaveText(data);
        // The comparison is with the first written text, not the input, since writing may change
        // the layout once: {} becomes {"entities":{}} and then stays so.
        EXPECT_EQ(WriteSaveText(Read(written)), written) << entry.path();
    }
    EXPECT_GT(inputs, 0);
}
