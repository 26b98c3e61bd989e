/*
 * Checks how FileUtils writes, reads, deletes and refuses files inside a temporary folder. The
 * FileUtils calls take no storage argument, so each test first constructs a platform::Storage over
 * the folder for them to work in.
 */
#include "persistence/FileUtils.h"

#include <gtest/gtest.h>

#include "platform/storage/Storage.h"
#include "support/TempDataFolder.h"

using namespace IdleFramework;

TEST(FileUtils, ProgressiveFilenamesNeverOverwrite) {
    TempDataFolder folder;
    platform::Storage storage(folder.Path());
    // The rows depend on their order: the second "a.b.json" finds the first one and becomes
    // a.b0000.json, the third a.b0001.json. The number goes before the extension; the dot in
    // "dir.v2/log" belongs to the folder, so there it goes at the end.
    const struct {
        const char* name;
        const char* written;
    } writes[] = {
        {"a.b.json", "a.b.json"},         {"a.b.json", "a.b0000.json"},
        {"a.b.json", "a.b0001.json"},     {"notes", "notes"},
        {"notes", "notes0000"},           {"dir.v2/log", "dir.v2/log"},
        {"dir.v2/log", "dir.v2/log0000"},
    };
    for (const auto& write : writes) {
        EXPECT_EQ(FileUtils::SaveToFile(write.name, std::string(write.written), true), write.written);
    }
    // Read back only after the last write, so a later row that replaced an earlier file would
    // show.
    for (const auto& write : writes)
        EXPECT_EQ(folder.Read(write.written), write.written);

    // Without the flag the file is replaced.
    EXPECT_EQ(FileUtils::SaveToFile("a.b.json", std::string_view("new")), "a.b.json");
    EXPECT_EQ(FileUtils::LoadFile("a.b.json"), "new");
    EXPECT_FALSE(FileUtils::FileExists("a.b0002.json"));
}

TEST(FileUtils, MissingFilesAndRefusedNames) {
    TempDataFolder folder;
    platform::Storage storage(folder.Path());
    EXPECT_EQ(FileUtils::LoadFile("none.json"), "");
    EXPECT_THROW(FileUtils::OpenFile("none.json"), FileError);
    EXPECT_FALSE(FileUtils::DeleteFile("none.json"));
    FileUtils::SaveToFile("here.bin", std::string_view("\x01\x02", 2));
    EXPECT_EQ(FileUtils::OpenFile("here.bin"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(FileUtils::DeleteFile("here.bin"));
    EXPECT_FALSE(FileUtils::FileExists("here.bin"));
    EXPECT_EQ(FileUtils::GetLocalFilePath("save_data.json"), folder.Path() / "save_data.json");
    // A name that leads out of the data folder is refused with an exception.
    EXPECT_THROW(FileUtils::SaveToFile("../outside.json", std::string_view("x")), FileError);
}
