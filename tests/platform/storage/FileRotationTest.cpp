#include "platform/log/FileRotation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/analytics/AnalyticsLog.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "support/TempDataFolder.h"

// Files the game appends to all the time stay within two files of about 1 MB each, however long it runs.
TEST(FileRotation, LogAndAnalyticsKeepOneFullPreviousFileAndAFreshOne) {
    const std::string filler(900, 'x');
    const struct {
        const char* file;
        std::function<void(const std::string&)> append;
    } cases[] = {
        {"log.txt", [](const std::string& line) { platform::Log(line); }},
        {"analytics.jsonl",
         [](const std::string& line) {
             platform::RecordAnalyticsEvent("publisher", "design", line, 1.0f, std::nullopt);
         }},
    };
    for (const auto& c : cases) {
        TempDataFolder folder;
        platform::Storage storage(folder.Path());
        platform::SetLogToStandardError(false);
        platform::SetLogFile(folder.Path() / "log.txt");
        // About 2.7 MB: the file fills twice over.
        for (int i = 0; i < 3000; ++i)
            c.append(std::to_string(i) + " " + filler);
        c.append("the last line");
        platform::SetLogFile({});
        platform::SetLogToStandardError(true);

        const std::filesystem::path current = folder.Path() / c.file;
        const std::filesystem::path previous = platform::PreviousFileName(current);
        EXPECT_LT(std::filesystem::file_size(current), platform::kRotationBytes) << c.file;
        EXPECT_GE(std::filesystem::file_size(previous), platform::kRotationBytes) << c.file;
        EXPECT_LT(std::filesystem::file_size(previous), platform::kRotationBytes + 2000) << c.file;
        EXPECT_NE(folder.Read(c.file).find("the last line"), std::string::npos) << c.file;
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            ++files;
        // Only the two files (and, beside the analytics, the log), never a third generation.
        EXPECT_EQ(files, c.file == std::string("log.txt") ? 2 : 3) << c.file;
    }
    EXPECT_EQ(platform::PreviousFileName("a/log.txt"), std::filesystem::path("a/log.1.txt"));
}

// A log file that could not be written (its folder gone, a full disk) is opened again by the next line,
// so the lines after the trouble are kept and counted from the file as it is.
TEST(FileRotation, TheLogRecoversOnceItsFileCanBeWrittenAgain) {
    TempDataFolder folder;
    platform::SetLogToStandardError(false);
    testing::internal::CaptureStderr();
    platform::SetLogFile(folder.Path() / "later" / "log.txt");
    platform::Log("lost while the folder is missing");
    platform::Log("lost as well");
    std::filesystem::create_directories(folder.Path() / "later");
    platform::Log("kept once the folder is there");
    platform::SetLogFile({});
    platform::SetLogToStandardError(true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder.Read("later/log.txt"), "kept once the folder is there\n");
    EXPECT_TRUE(said.empty()) << said;
}

// A previous file that cannot be replaced (a folder in its place) is told once on standard error; the
// log keeps every line in the current file meanwhile.
TEST(FileRotation, ARotationThatFailsIsToldOnceAndTheLogGoesOn) {
    TempDataFolder folder;
    std::filesystem::create_directories(folder.Path() / "log.1.txt" / "in-the-way");
    platform::SetLogToStandardError(false);
    testing::internal::CaptureStderr();
    platform::SetLogFile(folder.Path() / "log.txt");
    const std::string filler(900, 'x');
    for (int i = 0; i < 2500; ++i)
        platform::Log(std::to_string(i) + " " + filler);
    platform::Log("the last line");
    platform::SetLogFile({});
    platform::SetLogToStandardError(true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not move"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not move", said.find("could not move") + 1), std::string::npos) << said;
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "log.txt"), 2 * platform::kRotationBytes);
    EXPECT_NE(folder.Read("log.txt").find("the last line"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "log.1.txt" / "in-the-way"));
}
