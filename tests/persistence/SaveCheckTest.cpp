/*
 * Runs SaveCheck on a save file rewritten for each case and compares its exit code and its
 * one-line report.
 */
#include "persistence/SaveCheck.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/TempDataFolder.h"

using namespace IdleFramework;

TEST(SaveCheck, CountsRecordsAndKeysOrSaysWhyTheTextIsUnreadable) {
    TempDataFolder folder;
    // An empty file counts as a fresh start and gives 0; text that cannot be used and a file that
    // is not there both give 1.
    const struct {
        const char* text;  // nullptr: no such file
        int exitCode;
        const char* output;
    } cases[] = {
        {R"({"entities":{"a":{"data":{"xp":12.5,"level":3}},"b":{"data":{}}}})", 0,
         "2 entity records, 2 keys"},
        {"", 0, "empty, the game starts from fresh data"},
        {R"({"entities":{"a":{"data":{"k":[1]}}}})", 1,
         "unreadable: the value of \"k\" in entity \"a\" is an array"},
        {R"({"entities":)", 1, "unreadable: parse error"},
        {nullptr, 1, "cannot be read: No such file or directory"},
    };
    for (const auto& c : cases) {
        std::filesystem::path file = folder.Path() / "save_data.json";
        // Clears the previous case's file, without which the nullptr row would find one.
        std::filesystem::remove(file);
        if (c.text)
            folder.Write("save_data.json", c.text);
        std::ostringstream out;
        EXPECT_EQ(SaveCheck(file, out), c.exitCode) << out.str();
        // Searched for, not compared whole, because the path comes first and a parse error may add
        // details.
        EXPECT_NE(out.str().find(c.output), std::string::npos) << out.str();
        EXPECT_TRUE(out.str().starts_with(file.string() + ": ")) << out.str();
    }
}
